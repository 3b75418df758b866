/*
 * Feeds small input scripts of timed pointer, key and quit lines to ScriptedInput and checks them
 * at three stages: the parsed entries, the input seen frame by frame in a running engine, and
 * loading from disk. Parse gives entries ordered by frame plus a count of bad lines. The play test
 * hands those entries to a system and reads the effect through Input, while rejected lines are
 * checked by the log messages they leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Kind = InputEvent::Kind;

namespace {

TEST(ScriptedInputParse, BadLinesAreLoggedWithTheirNumberAndSkipped) {
    const char* script =
        "# a tap in the middle\n"
        "0 down 270 480\n"
        "\n"
        "2 up 270 480   # trailing comment\n"
        "x down 1 2\n"
        "-1 move 1 2\n"
        "3 jump 1 2\n"
        "4 down 1\n"
        "5 down 1 nan\n"
        "6 back now\n"
        "units inches\n"
        "units normalized\n"
        "7 move 0.5 0.25\n"
        "8 move 1.5 0.25\n"
        "9 quit\n"
        "units pixels\n"
        "1 move 10 10";  // out of order and without a final newline
    LogCapture log;
    auto parsed = ScriptedInput::Parse(script, "tap.txt");
    EXPECT_EQ(parsed.badLines, 8);
    for (int line : {5, 6, 7, 8, 9, 10, 11, 14})
        EXPECT_TRUE(log.contains(LogLevel::Error, "tap.txt line " + std::to_string(line) + ":")) << line;
    ASSERT_EQ(parsed.entries.size(), 5u);
    std::vector<std::int64_t> frames;
    for (auto& e : parsed.entries) frames.push_back(e.frame);
    // Entries are ordered by frame, not by place in the text: "1 move" is written last but comes
    // second.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2, 7, 9}));
    EXPECT_EQ(parsed.entries[0].event.kind, Kind::PointerDown);
    EXPECT_EQ(parsed.entries[0].event.position, Vec2(270, 480));
    // A units line holds for the lines after it, so frame 7, written below "units normalized",
    // carries the flag.
    EXPECT_TRUE(parsed.entries[3].normalized);
    EXPECT_EQ(parsed.entries[4].event.kind, Kind::WindowClose);
}

TEST(ScriptedInputParse, BackIsAPressThenAReleaseOnTheNextFrame) {
    auto parsed = ScriptedInput::Parse("3 back\n", "back.txt");
    ASSERT_EQ(parsed.entries.size(), 2u);
    EXPECT_EQ(parsed.entries[0].frame, 3);
    EXPECT_EQ(parsed.entries[0].event.kind, Kind::KeyDown);
    EXPECT_EQ(parsed.entries[0].event.key, KeyCode::Escape);
    EXPECT_EQ(parsed.entries[1].frame, 4);
    EXPECT_EQ(parsed.entries[1].event.kind, Kind::KeyUp);

    // The last frame number a run can count: the release must not wrap round to a negative frame.
    parsed = ScriptedInput::Parse("9223372036854775807 back\n9223372036854775808 back\n", "last.txt");
    ASSERT_EQ(parsed.entries.size(), 2u);
    EXPECT_EQ(parsed.badLines, 1) << "a frame number past the range is a bad line";
    // The first number is the largest signed 64-bit value, so there is no next frame and the
    // release shares the press's frame.
    EXPECT_EQ(parsed.entries[1].frame, parsed.entries[0].frame);
    EXPECT_EQ(parsed.entries[1].event.kind, Kind::KeyUp);
}

class ScriptedInputPlay : public Testing::EngineTest {};

TEST_F(ScriptedInputPlay, EventsArriveOnTheirFrameWhateverTheSystemOrder) {
    // The script system is added before the input system on purpose: the order must not matter.
    auto parsed = ScriptedInput::Parse("units normalized\n0 down 0.5 0.25\n2 up 0.5 0.5\n3 back\n5 quit\n", "play.txt");
    runtime->AddSystem(std::make_unique<ScriptedInput>(parsed.entries));
    InputSystem::Options o;
    // Without SDL's events, only the script can press or move anything.
    o.pumpSdlEvents = false;
    o.width = 200;
    o.height = 400;
    runtime->AddSystem(std::make_unique<InputSystem>(o));

    std::vector<std::string> seen;
    for (int f = 0; f < 8 && !runtime->quitRequested(); ++f) {
        Frames(1);
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButtonUp(0)) s += "U";
        if (Input::GetKeyDown(KeyCode::Escape)) s += "B";
        if (Input::GetKeyUp(KeyCode::Escape)) s += "b";
        seen.push_back(s);
        // Normalized positions are scaled by the window size: 0.5 of 200 and 0.25 of 400 give
        // (100, 100).
        if (f == 0) {
            EXPECT_EQ(Input::mousePosition(), Vec2(100, 100));
        }
        if (f == 2) {
            EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
        }
    }
    // Six entries, not eight: the quit on frame 5 ends the loop after that frame's empty string is
    // stored.
    EXPECT_EQ(seen, (std::vector<std::string>{"D", "", "U", "B", "b", ""}));
    EXPECT_TRUE(runtime->quitRequested()) << "the script's quit closes as the window would";
}

TEST(ScriptedInputFile, AMissingFileIsLoggedAndGivesNoScript) {
    LogCapture log;
    EXPECT_EQ(ScriptedInput::FromFile("/nonexistent/input.txt"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/nonexistent/input.txt"));

    auto path = std::filesystem::temp_directory_path() / ("waterline-script-" + std::to_string(getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // FromFile reads it.
    std::ofstream(path) << "0 down 1 1\nbad\n1 up 1 1\n";
    auto script = ScriptedInput::FromFile(path);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->entryCount(), 2u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "1 bad lines"));
    std::filesystem::remove(path);
}

}  // namespace
