/*
 * Checks the order in which ActionQueue calls the start, update and completed callbacks of its
 * actions. A Journal builds actions that write each call down, so a test can compare the whole
 * sequence after stepping the queue by hand. Each step does one thing to the head action: start
 * it, or ask whether it is done and then remove or update it.
 */
#include <gtest/gtest.h>

#include "foundation/actions/ActionQueue.h"

using Dorvel::ActionQueue;

namespace {

// The actions hold a pointer to their journal, so it must outlive the queue and stay in place. The
// tests declare it before the queue for that reason.
struct Journal {
    std::vector<std::string> lines;
    ActionQueue::Action Make(const std::string& name, std::function<bool()> completed, bool withUpdate = true) {
        ActionQueue::Action a;
        a.start = [this, name] { lines.push_back(name + ".start"); };
        if (withUpdate) a.update = [this, name] { lines.push_back(name + ".update"); };
        a.completed = [this, name, completed] {
            // Written before the answer is known, so the line means that completion was asked, not
            // that the action ended.
            lines.push_back(name + ".completed");
            return completed();
        };
        return a;
    }
};

TEST(ActionQueueTest, OneActionMovesPerCall) {
    Journal j;
    ActionQueue q;
    q.Enqueue(j.Make("a", [] { return true; }));
    q.Enqueue(j.Make("b", [] { return true; }));
    q.Advance();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start"}));
    q.Advance();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "a.completed"})) << "removal on the second call";
    q.Advance();
    EXPECT_EQ(j.lines.back(), "b.start") << "the next action starts on the third";
    q.Advance();
    EXPECT_TRUE(q.IsEmpty());
}

TEST(ActionQueueTest, UpdateRunsOnEachFrameThatIsNotDone) {
    Journal j;
    ActionQueue q;
    int frames = 0;
    q.Enqueue(j.Make("a", [&] { return ++frames >= 3; }));
    q.Enqueue(j.Make("b", [] { return false; }, false));
    // Call 1 starts a, calls 2 and 3 ask and update, call 4 gets true and removes it without an
    // update. Call 5 starts b, and calls 6 and 7 just ask.
    for (int i = 0; i < 7; ++i) q.Update();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "a.completed", "a.update", "a.completed", "a.update", "a.completed",
                                                 "b.start", "b.completed", "b.completed"}))
        << "an action without update only has completed asked";
}

TEST(ActionQueueTest, ClearWhileRunningSilencesTheAction) {
    Journal j;
    ActionQueue q;
    q.Enqueue(j.Make("a", [] { return false; }));
    q.Advance();
    q.Advance();
    q.Clear();
    // Counted after Clear, so any line the later steps add would show.
    size_t before = j.lines.size();
    for (int i = 0; i < 3; ++i) q.Advance();
    EXPECT_EQ(j.lines.size(), before);
    EXPECT_TRUE(q.IsEmpty());
}

// An action put in front takes over at the next step. The one it displaced loses its started
// state, so its start callback runs twice and must bear that.
TEST(ActionQueueTest, InsertAtHeadInterruptsAndTheInterruptedOneStartsAgain) {
    Journal j;
    ActionQueue q;
    bool aDone = false;
    q.Enqueue(j.Make("a", [&] { return aDone; }));
    q.Advance();
    q.Insert(0, j.Make("urgent", [] { return true; }));
    q.Advance();
    q.Advance();
    aDone = true;
    q.Advance();
    q.Advance();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "urgent.start", "urgent.completed", "a.start", "a.completed"}));
    EXPECT_TRUE(q.IsEmpty());
}

TEST(ActionQueueTest, ACallbackThatClearsTheQueueIsSafe) {
    ActionQueue q;
    bool ran = false;
    // The action has no start callback, which the first step must accept. On the second step
    // completed empties the queue from inside its own call and answers false, which would normally
    // lead to an update.
    q.Enqueue({nullptr, [&] { ran = true; }, [&] {
                   q.Clear();
                   return false;
               }});
    q.Advance();
    q.Advance();
    EXPECT_FALSE(ran) << "the cleared action gets no update";
    EXPECT_TRUE(q.IsEmpty());
}

}  // namespace
