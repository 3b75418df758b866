/*
 * Runs coroutines on components frame by frame and checks when each kind of wait resumes, what
 * cancels a sequence, and how events treat listeners that vanish during a raise. A started Task
 * runs at once up to its first wait, and after that only Frames moves it on. The tests read
 * progress from logs, flags or counters that the coroutines write.
 */
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {

class CoroutineTest : public Testing::EngineTest {};

struct Host : Component {
    std::vector<std::string> log;
    Task Sequence() {
        log.push_back("begin");
        co_await Wait::For(0.1f);
        log.push_back("after 0.1 s");
        co_await Wait::ForFixedUpdate();
        log.push_back("fixed");
        // Awaiting another Task holds this one until Inner has finished, so "inner" is logged
        // before "inner done".
        co_await Inner();
        log.push_back("inner done");
        co_await Wait::ForEndOfFrame();
        log.push_back("end of frame");
    }
    Task Inner() {
        co_await Wait::NextFrame();
        log.push_back("inner");
    }
};

TEST_F(CoroutineTest, WaitsResumeAtTheirPhases) {
    auto* h = GameObject::Create("h", scene)->AddComponent<Host>();
    auto c = h->StartCoroutine(h->Sequence());
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    // Six frames add up to the wait, yet the log has not grown; the seventh frame resumes it.
    Frames(6);  // 0.1 s
    EXPECT_EQ(h->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(h->log.back(), "after 0.1 s");
    Frames(4);
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin", "after 0.1 s", "fixed", "inner", "inner done", "end of frame"}));
    EXPECT_FALSE(c.running());
}

TEST_F(CoroutineTest, RealTimeWaitsIgnoreTimeScale) {
    struct R : Component {
        bool scaled = false, real = false;
        Task A() { co_await Wait::For(0.05f); scaled = true; }
        Task B() { co_await Wait::ForRealTime(0.05f); real = true; }
    };
    auto* r = GameObject::Create("r", scene)->AddComponent<R>();
    r->StartCoroutine(r->A());
    r->StartCoroutine(r->B());
    // Set after both waits have begun: ten frames are about 0.17 s of real time, enough for B,
    // while A's scaled clock gains nothing.
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(r->real);
    EXPECT_FALSE(r->scaled);
}

struct Resumes : Component {
    // Points outside the component so the count can still be read once the owner is destroyed; it
    // must be set before the first frame resumes Loop.
    int* counter = nullptr;
    Task Loop() {
        for (;;) {
            co_await Wait::NextFrame();
            ++*counter;
        }
    }
};

TEST_F(CoroutineTest, DestroyingOrDeactivatingTheOwnerCancels) {
    int a = 0, b = 0;
    auto* ra = GameObject::Create("a", scene)->AddComponent<Resumes>();
    ra->counter = &a;
    auto* rb = GameObject::Create("b", scene)->AddComponent<Resumes>();
    rb->counter = &b;
    ra->StartCoroutine(ra->Loop());
    auto cb = rb->StartCoroutine(rb->Loop());
    Frames(3);
    EXPECT_EQ(a, 3);
    Destroy(ra->gameObject());
    rb->gameObject()->SetActive(false);
    // Deactivation stops the sequence at once, with no frame needed in between.
    EXPECT_FALSE(cb.running());
    Frames(3);
    EXPECT_EQ(a, 3) << "a destroyed owner is never resumed into";
    EXPECT_EQ(b, 3);
    rb->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(b, 3) << "reactivating does not restart a stopped sequence";
    EXPECT_EQ(runtime->coroutines().count(), 0);
}

TEST_F(CoroutineTest, StopCoroutineFromInsideItself) {
    struct S : Component {
        Coroutine self;
        int steps = 0;
        Task Run() {
            for (;;) {
                ++steps;
                // The first pass runs inside StartCoroutine, before self is assigned, so the stop
                // waits for the second. The body still runs on to its next co_await and is not
                // resumed from there, leaving steps at 2.
                if (steps == 2) StopCoroutine(self);
                co_await Wait::NextFrame();
            }
        }
    };
    auto* s = GameObject::Create("s", scene)->AddComponent<S>();
    s->self = s->StartCoroutine(s->Run());
    Frames(5);
    EXPECT_EQ(s->steps, 2);
}

TEST_F(CoroutineTest, SharedAndFreshWaitObjects) {
    // Both temporaries live until the comparison is done, so the second cannot reuse the first
    // one's address.
    EXPECT_NE(Wait::For(1).get(), Wait::For(1).get());
    EXPECT_EQ(Wait::ForEndOfFrame().get(), Wait::ForEndOfFrame().get());
    EXPECT_EQ(Wait::ForFixedUpdate().get(), Wait::ForFixedUpdate().get());
}

TEST(EventTest, ListenersMayRemoveThemselvesOrDieDuringARaise) {
    Event<int> e;
    std::vector<int> calls;
    // Declared before the listener because the lambda needs the id that AddListener returns only
    // afterwards.
    Event<int>::ListenerId self = 0;
    self = e.AddListener([&](int v) {
        calls.push_back(v);
        e.RemoveListener(self);
    });
    e.AddListener([&](int v) { calls.push_back(v * 10); });
    e.Invoke(1);
    e.Invoke(2);
    // The first raise reaches both listeners, giving 1 and 10, although the first one removes
    // itself midway; the second raise reaches only the other, giving 20.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(e.listenerCount(), 1);
}

TEST_F(CoroutineTest, EventListenerBoundToADestroyedObjectIsSkipped) {
    Event<> e;
    int calls = 0;
    auto* target = GameObject::Create("t", scene)->AddComponent<Resumes>();
    // Registered first so that the target is already gone when the same raise comes to the
    // listener bound to it. That listener is skipped and also dropped, which leaves a count of 1.
    e.AddListener([&] { Destroy(target->gameObject()); });
    e.AddListener(target, [&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e.listenerCount(), 1);
}

}  // namespace
