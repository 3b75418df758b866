/*
 * Feeds level texts that are too large or damaged to LevelController and checks what gets built
 * and logged. There are two outcomes: a text over a limit is refused as a whole and leaves no
 * children, while a single broken item is skipped and its neighbours are still built. Each case
 * uses its own level and log capture and destroys the level afterwards, so nothing carries over to
 * the next. Texts at or just under the limits must load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelLimits.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace {

using Water::LevelLimits;

// Damaged and forged level texts: refused whole when they hold more than a level may, item by item
// when one item is broken.
class LevelLimitsTest : public Testing::PlayFieldTest {
protected:
    Water::LevelController* MakeLevel() {
        Engine::GameObject* go = Engine::GameObject::Create("Level", scene);
        auto* level = go->AddComponent<Water::LevelController>();
        // The name is set before any text is read, because the tests look for it in the logged
        // errors.
        level->SetSourceName("forged.txt");
        return level;
    }
    // Joins copies with the same bar that separates the fields of an item. An item without data
    // must therefore end in a bar of its own, as the Glass one does, or the next name would be
    // read as its data.
    static std::string Repeat(const std::string& item, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "|" : "") + item;
        return out;
    }
};

TEST_F(LevelLimitsTest, ATextHoldingMoreThanALevelMayIsRefusedWhole) {
    const std::string board = R"(BoardStatic|0 0 0 1 1|{"size":{"x":1,"y":1}})";
    // Left open after the last key, like the pipe below, so that each case can append its own
    // count and the closing brace.
    const std::string balloon = R"(Balloon|0 2 0 1 1|{"count":)";
    const std::string pipe = R"(Pipe|0 5 0 1 1|{"direction":2,"velocity":1,"waterInterval":0.1,"waterCount":)";
    // A text that must be refused and a part of the error expected for it. Counts add up over the
    // level: two pipes of 1000 make 2000 drops. A count of -1 is reckoned as 400, so four such
    // pipes reach 1600.
    struct Case {
        std::string text;
        const char* logged;
    } cases[] = {
        {Repeat(board, LevelLimits::kMaxItems + 1), "items, more than the"},
        {Repeat("Glass|0 0 0 1 1|", LevelLimits::kMaxGlasses + 1), "glasses, more than the"},
        {Repeat(pipe + "1000}", 2), "2000 drops"},
        {Repeat(pipe + "-1}", 4), "1600 drops"},
        // Well within the drops a level may pour, but balloons spill theirs all at once.
        {Repeat(balloon + "100}", 5), "500 drops in balloons"},
        {Repeat("Ball1|0 0 0 1 1|", LevelLimits::kMaxMovingItems + 1), "moving pieces"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Water::LevelController* level = MakeLevel();
        // A fresh capture for each case, so an error from an earlier one cannot satisfy the
        // checks.
        Engine::LogCapture log;
        EXPECT_FALSE(level->Deserialize(c.text));
        // Frames run before the children are counted, so the check looks at the settled scene and
        // not at the moment of refusal.
        Frames();
        EXPECT_EQ(level->transform()->childCount(), 0) << "nothing of a refused level stays";
        EXPECT_EQ(level->metadata(), nullptr);
        EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "forged.txt")) << "the error names the level";
        EXPECT_TRUE(log.contains(Engine::LogLevel::Error, c.logged));
        Engine::Destroy(level->gameObject());
        Frames();
    }
    // Right at the bounds the level is built.
    Water::LevelController* level = MakeLevel();
    // Two pipes of 750 make 1500 drops, which is accepted, against the 1600 refused above.
    EXPECT_TRUE(level->Deserialize(Repeat(pipe + "750}", 2)));
    EXPECT_EQ(level->transform()->childCount(), 2);
    Engine::Destroy(level->gameObject());
    Frames();
    level = MakeLevel();
    // Four balloons of 100 hold 400 drops and pass; the fifth made 500 and was refused.
    EXPECT_TRUE(level->Deserialize(Repeat(balloon + "100}", 4)));
    EXPECT_EQ(level->transform()->childCount(), 4);
}

// The texts the limits benchmark plays stand at the limits: each is built whole, without an error.
TEST_F(LevelLimitsTest, TheBenchmarkTextsAtTheLimitsAreBuilt) {
    for (const char* name : {"balloons.txt", "pipes.txt", "hints.txt"}) {
        SCOPED_TRACE(name);
        // Opened in binary so that line endings reach the parser unchanged on every platform.
        std::ifstream in(std::filesystem::path(WATERLINE_RESOURCE_DIR) / ".." / "bench" / "limits" / name, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A file that cannot be opened also reads as empty text, so this catches a wrong path
        // before the level is blamed.
        ASSERT_FALSE(text.empty());
        Water::LevelController* level = MakeLevel();
        Engine::LogCapture log;
        EXPECT_TRUE(level->Deserialize(text));
        EXPECT_FALSE(log.contains(Engine::LogLevel::Error, "forged.txt"));
        Engine::Destroy(level->gameObject());
        Frames();
    }
}

TEST_F(LevelLimitsTest, ABrokenItemIsSkippedAndNamedAndTheRestIsBuilt) {
    const std::string good = R"(BoardStatic|1 1 0 1 1|{"size":{"x":1,"y":1}})";
    // One broken item and a part of the message it must cause. A name of the wrong form, with a
    // slash or unprintable bytes, is reported differently from a well-formed name that has no
    // template.
    struct Case {
        std::string item;
        const char* logged;
    } cases[] = {
        {R"(../Scenes/Game|0 0 0 1 1|)", "not the name of an item class"},
        {R"(Scene/PlayField|0 0 0 1 1|)", "not the name of an item class"},
        {std::string("Board\x01\xff|0 0 0 1 1|"), "not the name of an item class"},
        {R"(NoSuchItem|0 0 0 1 1|)", "no item template"},
        {R"(BoardStatic|20000 0 0 1 1|{"size":{"x":1,"y":1}})", "farther than"},
        {R"(BoardStatic|0 0 0 1e6 1|{"size":{"x":1,"y":1}})", "scales the item"},
        {R"(BoardStatic|0 0 nan 1 1|{"size":{"x":1,"y":1}})", "not a finite number"},
        {R"(BoardStatic|0 0 0 1 1|{"size":"big"})", "size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Water::LevelController* level = MakeLevel();
        Engine::LogCapture log;
        // The broken item stands between two good ones: the message must call it item 2, counting
        // from 1, and the third must still be read. Deserialize returns true because skipping an
        // item does not fail the level.
        EXPECT_TRUE(level->Deserialize(good + "|" + c.item + "|" + good));
        EXPECT_EQ(level->skippedItems(), 1);
        EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "forged.txt, item 2"));
        EXPECT_TRUE(log.contains(Engine::LogLevel::Error, c.logged));
        Frames();
        // Two children are the two good boards, so the broken item left no half-built object
        // behind.
        EXPECT_EQ(level->transform()->childCount(), 2);
        Engine::Destroy(level->gameObject());
        Frames();
    }
}

}  // namespace
