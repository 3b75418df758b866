/*
 * Checks that queued file writes land in order, replace a file as a whole and report failure
 * truthfully. The tests hand content to a BackgroundWriter and wait for it through Flush, WriteNow
 * or its destruction before they check the final files. Saves carry a version number and an end
 * mark, so a reader thread running alongside can tell an old or cut-off file from a good one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class BackgroundWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("waterline-writer-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A save of a few kilobytes that tells its version and shows whether it is whole.
    static std::string Version(int n) { return std::to_string(n) + ":" + std::string(4000 + n % 7, 'x') + ":end"; }
    // Returns -1 for text without a colon or the closing mark: "12:xxx:end" gives 12, "12:xxx"
    // gives -1. The size check keeps size() - 4 from wrapping around on short text.
    static int ParseVersion(const std::string& text) {
        auto colon = text.find(':');
        if (colon == std::string::npos || text.size() < 4 || text.compare(text.size() - 4, 4, ":end") != 0) return -1;
        return std::stoi(text.substr(0, colon));
    }
    fs::path dir;
};

TEST_F(BackgroundWriterTest, NewestContentWinsAndAReaderNeverSeesAnOlderOrHalfWrittenSave) {
    const fs::path save = dir / "save.dat", other = dir / "prefs.json";
    // The reader counts a missing or empty file as broken, so version 0 must be complete before
    // the thread starts; the temporary stream closes at the end of this statement.
    std::ofstream(save) << Version(0);
    BackgroundWriter writer;
    std::atomic<bool> done{false};
    // Plain ints are enough: the reader thread alone changes them, and the test reads them after
    // join.
    int broken = 0, backwards = 0;
    std::thread reader([&] {
        int last = 0;
        while (!done) {
            int v = ParseVersion(Text(save));
            if (v < 0) ++broken;
            else if (v < last) ++backwards;
            else last = v;
        }
    });
    for (int n = 1; n <= 200; ++n) {
        std::string text = Version(n);
        writer.Write(save, Bytes(text.begin(), text.end()), "save: ");
        // Round 200 writes both files, so both must end at version 200.
        if (n % 10 == 0) writer.Write(other, Bytes(text.begin(), text.end()), "prefs: ");
    }
    EXPECT_TRUE(writer.Flush());
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0) << "a read found a save that was not whole";
    EXPECT_EQ(backwards, 0) << "an earlier save landed after a later one";
    EXPECT_EQ(Text(save), Version(200));
    EXPECT_EQ(Text(other), Version(200));
    EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));

    // A waited write after queued ones lands last, and a read after Flush(path) sees it.
    writer.Write(save, Bytes{'o', 'l', 'd'}, "save: ");
    std::string error;
    // If the queued "old" landed after this call, the file would fall back to it.
    EXPECT_TRUE(writer.WriteNow(save, AsBytes(std::string("new")), &error)) << error;
    EXPECT_EQ(Text(save), "new");
    writer.Write(save, Bytes{'l', 'a', 't', 'e', 's', 't'}, "save: ");
    writer.Flush(save);
    EXPECT_EQ(Text(save), "latest");
}

TEST_F(BackgroundWriterTest, EverythingHandedOverIsOnDiskOnceTheWriterIsGone) {
    {
        BackgroundWriter writer;
        for (int n = 0; n < 20; ++n) {
            std::string text = Version(n);
            writer.Write(dir / ("file-" + std::to_string(n % 4)), Bytes(text.begin(), text.end()), "save: ");
        }
    }
    // No Flush is called above, so the destructor has to finish the queue. File f was last written
    // in round n = 16 + f, for example file-2 by n = 18.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(Text(dir / ("file-" + std::to_string(f))), Version(16 + f));
}

TEST_F(BackgroundWriterTest, AFailedWriteIsLoggedAndNeverReportedAsSuccess) {
    fs::create_directories(dir / "save.dat" / "inside");  // a folder where the save should be
    BackgroundWriter writer;
    {
        LogCapture log;
        writer.Write(dir / "save.dat", Bytes{'x'}, "Error while saving data: ");
        EXPECT_FALSE(writer.Flush());
        EXPECT_TRUE(log.contains(LogLevel::Error, "Error while saving data: " + (dir / "save.dat").string() + " is a folder"));
    }
    EXPECT_TRUE(fs::is_directory(dir / "save.dat" / "inside"));
    std::string error;
    EXPECT_FALSE(writer.WriteNow(dir / "save.dat", AsBytes(std::string("x")), &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
    writer.Flush();
    // The failure is told once: later writes that succeed flush as success.
    writer.Write(dir / "good.dat", Bytes{'o', 'k'}, "Error while saving data: ");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(Text(dir / "good.dat"), "ok");
}

}  // namespace
