/*
 * Checks a store of keys and values kept in a JSON file: round trips, damaged files, entries of
 * unsupported kinds and the shared instance. Values reach the disk through Save, so several checks
 * build another store on the same path and read from that. The shared store takes its path from
 * the data folder option, which is process-wide state that the last test puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DevicePreferences.h"
#include "engine/platform/Platform.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class DevicePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("waterline-prefs-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "device.prefs.json";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder, file;
};

TEST_F(DevicePreferencesTest, ValuesSurviveARoundTripThroughTheFile) {
    {
        DevicePreferences p(file);
        EXPECT_EQ(p.size(), 0u);
        // The quotes must be escaped in the file, and the accented letter must come back byte for
        // byte.
        p.SetString("persistentDataPath", "/data/waterline \"quoted\" é");
        p.SetInt("launches", 3);
        p.SetFloat("volume", 0.25);
        EXPECT_TRUE(p.Save());
    }
    DevicePreferences q(file);
    EXPECT_EQ(q.GetString("persistentDataPath"), "/data/waterline \"quoted\" é");
    EXPECT_EQ(q.GetInt("launches"), 3);
    EXPECT_DOUBLE_EQ(q.GetFloat("volume"), 0.25);
    EXPECT_DOUBLE_EQ(q.GetFloat("launches"), 3.0) << "a whole number reads as a float";
    EXPECT_EQ(q.GetInt("persistentDataPath", -1), -1) << "another kind of value gives the fallback";
    EXPECT_EQ(q.GetString("missing", "none"), "none");
    q.DeleteKey("launches");
    EXPECT_TRUE(q.Save());
    EXPECT_FALSE(DevicePreferences(file).HasKey("launches"));
    for (auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "device.prefs.json") << "no temporary file is left behind";
}

TEST_F(DevicePreferencesTest, ADamagedFileIsLoggedKeptAsideAndTheStoreStartsEmpty) {
    // In turn: an object cut off inside a string, valid JSON that is not an object, an empty file
    // and two raw bytes. The length 2 is needed because the zero byte would otherwise end the
    // text.
    const std::vector<std::string> damaged = {"{\"persistentDataPath\": \"/da", "[1, 2]", "", std::string("\x00\xff", 2)};
    for (const auto& bytes : damaged) {
        std::ofstream(file, std::ios::binary) << bytes;
        // A new capture for each round, so a message about an earlier file cannot satisfy the
        // check.
        LogCapture log;
        DevicePreferences p(file);
        EXPECT_EQ(p.size(), 0u);
        EXPECT_TRUE(log.contains(LogLevel::Error, file.string())) << bytes;
        fs::path aside = file;
        aside += ".damaged";
        ASSERT_TRUE(fs::exists(aside)) << "the old file survives for recovery";
        std::ifstream in(aside, std::ios::binary);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ(kept.str(), bytes);
        p.SetString("k", "v");
        EXPECT_TRUE(p.Save());
        EXPECT_EQ(DevicePreferences(file).GetString("k"), "v");
        // Both files go, so the next round cannot pass on this round's leftovers.
        fs::remove(aside);
        fs::remove(file);
    }
}

TEST_F(DevicePreferencesTest, ValuesOfUnknownKindsAreDroppedOthersKept) {
    std::ofstream(file) << R"({"a": "text", "b": [1], "c": 7, "d": null})";
    LogCapture log;
    DevicePreferences p(file);
    // The array and the null are dropped with one warning each; a and c remain.
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(p.GetString("a"), "text");
    EXPECT_EQ(p.GetInt("c"), 7);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(DevicePreferencesTest, SharedStoreLivesBesideTheDataFolder) {
    Platform::SetDataDirOption((folder / "data").string());
    DevicePreferences& shared = DevicePreferences::Shared();
    // The store is a sibling of the folder and named after it: data gives data.prefs.json.
    EXPECT_EQ(shared.file(), folder / "data.prefs.json");
    shared.SetString("persistentDataPath", (folder / "data").string());
    EXPECT_TRUE(shared.Save());
    EXPECT_TRUE(fs::exists(folder / "data.prefs.json"));
    Platform::SetDataDirOption((folder / "other").string());
    // Shared is called again because the option has changed; the reference taken earlier is not
    // used past this point.
    EXPECT_FALSE(DevicePreferences::Shared().HasKey("persistentDataPath")) << "another folder, another device store";
    Platform::SetDataDirOption("");
}

}  // namespace
