/*
 * Runs the game binary through OutsideRun against bad arguments, saves, settings and planted
 * files, and judges it by exit code, output and what is left on disk. The fixture gives each test
 * its own tree under the temp folder, with a home and a data folder in it. Game starts one
 * headless run, and Play adds a frame count and the data folder; a test plants its files, runs,
 * then reads them back, for saves through DecodeShippedSave. In these tests exit code 2 marks a
 * refused argument, and 1 a folder, save or screenshot the run could not use or write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "tests/app/OutsideRun.h"

namespace fs = std::filesystem;
using Testing::OutsideRun;

namespace {

// The real binary run from outside with hostile command lines, save files, screenshot paths and settings.
class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; the removal below clears what an
        // earlier process with the same id left. The data folder is only named here, not made, so
        // the game meets a missing one unless a test creates it.
        root = fs::temp_directory_path() / ("waterline-hostile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "home");
        data = root / "data";
    }
    void TearDown() override {
        std::error_code ec;
        // The file can be missing here; with ec the permission change then fails quietly and the
        // clean-up goes on.
        fs::permissions(data / "save.dat", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    OutsideRun::Result Game(std::vector<std::string> args, bool asNobody = false) const {
        OutsideRun run;
        run.args = {"--headless"};
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.asNobody = asNobody;
        // Home lies inside the test's own tree, so a run that fell back to the home data folder
        // would leave its traces there, where a test can look for them.
        run.home = root / "home";
        run.timeoutSeconds = 300;
        return run.Run();
    }
    OutsideRun::Result Play(int frames = 5, std::vector<std::string> more = {}) const {
        std::vector<std::string> args{"--frames", std::to_string(frames), "--data-dir", data.string()};
        args.insert(args.end(), more.begin(), more.end());
        return Game(args);
    }
    static std::string Text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool IsRoot() { return ::geteuid() == 0; }

    fs::path root, data;
};

TEST_F(HostileInputTest, CommandLinesOutOfRangeOrPointingAtTheWrongThingAreRefused) {
    fs::create_directories(root / "folder");
    std::ofstream(root / "file") << "x";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const std::string folder = (root / "folder").string(), file = (root / "file").string();
    const std::string dataDir = data.string();
    // Each row is a command line, the exit code and a piece of the message. 18446744073709551616
    // is 2^64, one above the largest unsigned 64-bit value. The junk after "540x960" and the blank
    // before it check that the whole value must parse, not just a part of it.
    for (const auto& c : std::vector<Case>{
             {{"--frames", "99999999999999999999"}, 2, "--frames needs"},  // once saturated: a run that never ends
             {{"--frames", "-1"}, 2, "--frames needs"},
             {{"--frames", "5x"}, 2, "--frames needs"},
             {{"--seed", "-1"}, 2, "--seed needs"},
             {{"--seed", "18446744073709551616"}, 2, "--seed needs"},
             {{"--size", "540x960junk"}, 2, "--size needs"},
             {{"--size", "540x"}, 2, "--size needs"},
             {{"--size", " 540x960"}, 2, "--size needs"},
             {{"--data-dir", ""}, 2, "--data-dir needs a folder"},  // once: the real home data folder
             {{"--data-dir", dataDir, "--input", folder}, 2, "is a folder"},
             {{"--data-dir", dataDir, "--input", "/dev/zero"}, 2, "longer than allowed"},
             {{"--data-dir", dataDir, "--input", folder + "/none"}, 2, "does not exist"},
             {{"--frames", "1", "--data-dir", file + "/data"}, 1, "cannot be used"},
             {{"--frames", "1", "--data-dir", folder + "/missing/a/b"}, 2, "does not exist"},
             {{"--frames", "1", "--data-dir", dataDir, "--screenshot", folder + "/missing/x.png"}, 2, "does not exist"},
             {{"--frames", "1", "--data-dir", file}, 1, "cannot be used"},
         }) {
        auto r = Game(c.args);
        std::string shown;
        for (auto& a : c.args) shown += a + " ";
        EXPECT_FALSE(r.timedOut) << shown;
        EXPECT_EQ(r.exitCode, c.exitCode) << shown << "\n" << r.output;
        EXPECT_TRUE(r.contains(c.message)) << shown << "\n" << r.output;
    }
    EXPECT_FALSE(fs::exists(root / "home" / ".local")) << "no refused run reached the home data folder";
    EXPECT_FALSE(fs::exists(root / "folder" / "missing")) << "no refused run made the folders it was pointed into";
    // The file offered as a data folder, and as the parent of one, must keep its one byte.
    EXPECT_EQ(Text(root / "file"), "x");
}

TEST_F(HostileInputTest, TheLastFrameNumbersDoNotOverflow) {
    fs::path script = root / "script.txt";
    // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit value, so adding one to that
    // frame number would overflow. The lines are not in frame order, and the quit at frame 3 is
    // what ends the second run, long before its frame limit.
    std::ofstream(script) << "9223372036854775807 back\n9223372036854775806 down 1 1\n3 quit\n";
    auto r = Play(0, {});  // a run of no frames at all
    EXPECT_EQ(r.exitCode, 0) << r.output;
    r = Game({"--frames", "9223372036854775807", "--data-dir", data.string(), "--input", script.string()});
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(HostileInputTest, AnUnwritableDataFolderEndsTheRunWithAMessage) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to run the game as another user";
    fs::create_directories(data);  // root's, 0755: the other user may read it but make nothing in it
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    // The folders around it are opened to everyone, so the other user can reach the data folder
    // and only that folder refuses the write.
    fs::permissions(root, fs::perms::all);
    fs::permissions(root / "home", fs::perms::all);
    // Run as the other user, since root is normally not held back by permission bits and would
    // simply write.
    auto r = Game({"--frames", "5", "--data-dir", data.string()}, true);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.contains("cannot be used: no file can be made in it (Permission denied)")) << r.output;
}

// Each kind of save the game cannot read: after a run, nothing the player had is lost or overwritten.
TEST_F(HostileInputTest, SavesThatCannotBeReadAreKeptAndNeverOverwritten) {
    // make plants the save and check looks at the folder after the run. Exit code 0 goes with the
    // cases where the bad save is moved aside and a new one written, 1 with those where save.dat
    // has to stay as it was.
    struct Case {
        const char* name;
        std::function<void(const fs::path& save)> make;
        const char* message;
        std::function<void(const fs::path& save)> check;
        bool asNobody = false;
        int exitCode = 0;  // 1: the run ended with its progress unsaved
    };
    const fs::path aside = data / "save.dat.damaged-1";
    auto freshSave = [&](const fs::path& save) {
        // symlink_status does not follow links, so a link left at save.dat would fail here even if
        // it pointed at a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
        EXPECT_TRUE(Testing::DecodeShippedSave(save).has_value()) << "the new save is readable";
    };
    std::vector<Case> cases{
        {"a folder", [](const fs::path& save) { fs::create_directories(save); }, "is a folder",
         [&](const fs::path& save) {
             EXPECT_TRUE(fs::is_directory(save));
             EXPECT_FALSE(fs::exists(aside));
         },
         false, 1},
        {"a pipe", [](const fs::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }, "is not a regular file",
         [&](const fs::path& save) {
             EXPECT_TRUE(fs::is_fifo(aside));
             freshSave(save);
         }},
        {"a link to an endless device", [](const fs::path& save) { fs::create_symlink("/dev/zero", save); },
         "is not a regular file",
         [&](const fs::path& save) {
             EXPECT_EQ(fs::read_symlink(aside), "/dev/zero");
             freshSave(save);
         }},
        {"a 4 GB sparse file", [](const fs::path& save) {
             // One byte is written, then the length is stretched to 4 << 30 = 4294967296 bytes,
             // the number the message must show. Where the file system supports sparse files this
             // takes hardly any disk space.
             std::ofstream(save, std::ios::binary) << "x";
             fs::resize_file(save, std::uintmax_t{4} << 30);
         },
         "holds 4294967296 bytes",
         [&](const fs::path& save) {
             EXPECT_EQ(fs::file_size(aside), std::uintmax_t{4} << 30);
             freshSave(save);
         }},
        {"damaged with every kept name taken", [&](const fs::path& save) {
             std::ofstream(save, std::ios::binary) << "damaged";
             // Each planted file holds its own number, so the check can tell that the last, 999,
             // was not overwritten; the absence of 1000 shows that the search for a free name
             // stops there.
             for (int n = 1; n <= 999; ++n) std::ofstream(data / ("save.dat.damaged-" + std::to_string(n))) << n;
         },
         "could not be kept aside",
         [&](const fs::path& save) {
             EXPECT_EQ(Text(save), "damaged");
             EXPECT_EQ(Text(data / "save.dat.damaged-999"), "999");
             EXPECT_FALSE(fs::exists(data / "save.dat.damaged-1000"));
         },
         false, 1},
    };
    if (IsRoot())
        cases.push_back({"unreadable for this user", [&](const fs::path& save) {
                             // The save is valid and holds level 7, so only its mode 0 keeps the
                             // game from reading it. The data folder is handed to user 65534, so
                             // that folder permissions alone do not explain why the save is still
                             // there afterwards.
                             ASSERT_TRUE(Testing::WriteShippedSave(save, {{"legacy_level", "7"}}));
                             ::chmod(save.c_str(), 0);
                             ::chown(data.c_str(), 65534, 65534);
                             fs::permissions(root, fs::perms::all);
                             fs::permissions(root / "home", fs::perms::all);
                         },
                         "not readable by this user",
                         [&](const fs::path& save) {
                             EXPECT_EQ(fs::status(save).permissions(), fs::perms::none) << "left as it was";
                             fs::permissions(save, fs::perms::owner_all);
                             auto entries = Testing::DecodeShippedSave(save);
                             ASSERT_TRUE(entries);
                             EXPECT_EQ(entries->at("legacy_level"), "7") << "not overwritten";
                             EXPECT_FALSE(fs::exists(aside));
                         },
                         true, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case starts from an empty data folder, so a save set aside by the case before cannot
        // already hold the name damaged-1.
        fs::remove_all(data);
        fs::create_directories(data);
        fs::path save = data / "save.dat";
        c.make(save);
        auto r = Game({"--frames", "5", "--data-dir", data.string()}, c.asNobody);
        EXPECT_FALSE(r.timedOut) << "start-up must not hang";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE(r.contains(c.message)) << r.output;
        EXPECT_FALSE(r.contains("Success")) << r.output;
        c.check(save);
    }
}

TEST_F(HostileInputTest, AStoredLevelOutOfRangeIsClampedAndTheRestKept) {
    fs::create_directories(data);
    // -5 lies below the lowest level and must come back as "1"; coins is stored beside it to show
    // that one bad value does not cost the other entries.
    ASSERT_TRUE(Testing::WriteShippedSave(data / "save.dat", {{"legacy_level", "-5"}, {"mute", "False"}, {"coins", "1234"}}));
    auto r = Play(30, {"--screenshot", (root / "shot.png").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.contains("legacy_level -5 is outside 1 to")) << r.output;
    auto entries = Testing::DecodeShippedSave(data / "save.dat");
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->at("legacy_level"), "1");
    EXPECT_EQ(entries->at("coins"), "1234");
}

TEST_F(HostileInputTest, AScreenshotReplacesOnlyARegularFile) {
    fs::create_directories(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    std::vector<std::string> refused{(root / "folder").string(), (root / "pipe").string()};
    // A device node of our own, like the one a root run once replaced with a PNG.
    if (IsRoot() && ::mknod((root / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) refused.push_back((root / "full").string());
    for (const auto& target : refused) {
        auto r = Play(2, {"--screenshot", target});
        EXPECT_EQ(r.exitCode, 1) << target << "\n" << r.output;
        EXPECT_TRUE(r.contains("it was not replaced")) << r.output;
        // A refused target must not leave a temporary file beside it either.
        EXPECT_FALSE(fs::exists(target + ".tmp")) << target;
    }
    EXPECT_TRUE(fs::is_directory(root / "folder"));
    EXPECT_TRUE(fs::is_fifo(root / "pipe"));
    // The device node is in the list only if this user could make it, so a third entry decides
    // whether it is checked.
    if (refused.size() > 2) {
        EXPECT_TRUE(fs::is_character_file(root / "full"));
    }

    std::ofstream(root / "old.png") << "an older picture";
    auto r = Play(2, {"--screenshot", (root / "old.png").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the three characters
    // from index 1 are compared.
    EXPECT_EQ(Text(root / "old.png").substr(1, 3), "PNG");
}

TEST_F(HostileInputTest, SettingsOverridesThatWouldHarmAreRefused) {
    fs::create_directories(data);
    // The first value would make the settings file itself the save file, and the second is no
    // usable number. Each must be named in a message while the run goes on, with the save in
    // save.dat and the settings text unchanged.
    const std::string settings = R"({"securePrefsFilename": "settings.json", "adMediationInitDelay": "nan"})";
    std::ofstream(data / "settings.json") << settings;
    auto r = Play(5);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.contains("The setting securePrefsFilename")) << r.output;
    EXPECT_TRUE(r.contains("The setting adMediationInitDelay")) << r.output;
    EXPECT_EQ(Text(data / "settings.json"), settings) << "the save did not go over the settings";
    EXPECT_TRUE(Testing::DecodeShippedSave(data / "save.dat").has_value());
}

}  // namespace

// Every name the game writes in or beside its data folder, with a pipe, a link to a file outside or a
// folder planted there: the run neither hangs nor writes outside, and leaves the planted thing as it is.
TEST_F(HostileInputTest, APipeALinkOrAFolderAtANameTheGameWritesIsNeverFollowed) {
    const std::vector<fs::path> names{data / "service_events.jsonl", data / "notifications.json",
                                      root / "data.prefs.json"};
    fs::path script = root / "script.txt";
    std::ofstream(script) << "20 quit\n";  // a closed window: pause (notifications, save), then quit
    for (const char* kind : {"pipe", "link", "folder"}) {
        for (const auto& name : names) {
            fs::remove_all(data);
            // Removing the data folder does not reach the name beside it. The prefix match takes
            // data.prefs.json and also a copy kept from the round before, such as
            // data.prefs.json.damaged.
            for (const auto& entry : fs::directory_iterator(root))
                if (entry.path().filename().string().rfind("data.prefs.json", 0) == 0) fs::remove_all(entry.path());
            fs::create_directories(data);
            fs::path outside = root / "outside.txt";
            // Written anew each round, so a write through the planted link would show as a changed
            // text.
            std::ofstream(outside) << "outside";
            if (std::string(kind) == "pipe") {
                ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
            } else if (std::string(kind) == "link") {
                fs::create_symlink(outside, name);
            } else {
                fs::create_directories(name);
            }
            auto r = Game({"--frames", "60", "--data-dir", data.string(), "--input", script.string()});
            const std::string what = std::string(kind) + " at " + name.filename().string();
            EXPECT_FALSE(r.timedOut) << what;
            EXPECT_EQ(Text(outside), "outside") << what << "\n" << r.output;
            // Left where it was, or kept aside beside it as a damaged file is: never replaced or emptied.
            auto planted = fs::symlink_status(name);
            // The planted thing may be at either name, and neither look follows a link. For the
            // link kind the unchanged outside.txt above is the check.
            auto aside = fs::symlink_status(name.string() + ".damaged");
            if (std::string(kind) == "pipe") {
                EXPECT_TRUE(fs::is_fifo(planted) || fs::is_fifo(aside)) << what << "\n" << r.output;
            } else if (std::string(kind) == "folder") {
                EXPECT_TRUE(fs::is_directory(planted) || fs::is_directory(aside)) << what << "\n" << r.output;
            }
            EXPECT_TRUE(Testing::DecodeShippedSave(data / "save.dat").has_value()) << what << "\n" << r.output;
        }
    }
}

// A save that cannot be written (a folder stands where its temporary file goes, as a full disk fails
// it) gives a message and exit 1; the earlier save is kept whole.
TEST_F(HostileInputTest, ARunThatEndsWithItsProgressUnsavedExitsWithOne) {
    // The first run makes a good save, which the failing run then has to leave whole.
    ASSERT_EQ(Play(5).exitCode, 0);
    ASSERT_TRUE(Testing::DecodeShippedSave(data / "save.dat").has_value());
    // The folder has content on purpose: it cannot be opened as a file, and a plain remove fails
    // on a folder that is not empty.
    fs::create_directories(data / "save.dat.tmp" / "blocked");
    auto r = Play(5);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(r.contains("Error while saving data: ")) << r.output;
    EXPECT_TRUE(r.contains("progress could not be saved")) << r.output;
    EXPECT_TRUE(Testing::DecodeShippedSave(data / "save.dat").has_value());
    // With the obstacle gone the next run must end normally, so the failed one left nothing behind
    // that blocks later saves.
    fs::remove_all(data / "save.dat.tmp");
    EXPECT_EQ(Play(5).exitCode, 0);
}
