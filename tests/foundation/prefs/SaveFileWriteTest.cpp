/*
 * Checks that a save handed to the background is at once visible to SaveFile's reads, waited
 * writes and moves on the same path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/prefs/SaveFile.h"

using namespace Dorvel;
namespace fs = std::filesystem;

namespace {

class SaveFileWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("waterline-savewrite-" + std::to_string(::getpid()));
        // Removed but not created again, so the first write starts without its directory.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// A save handed to the background is what the next read, the next waited write and a move aside see,
// even while its flush is still under way.
TEST_F(SaveFileWriteTest, ReadsAndMovesSeeTheNewestSaveHandedToTheBackground) {
    const fs::path file = dir / "save.dat";
    for (int n = 0; n < 30; ++n) {
        // The leading number makes each text different, so a stale read fails the comparison; the
        // 20000 filler bytes make it likelier that a read meets a write under way.
        std::string text = std::to_string(n) + std::string(20000, 's');
        SaveFile::WriteInBackground(file, Engine::Bytes(text.begin(), text.end()), "Error while saving data: ");
        auto read = SaveFile::Read(file);
        ASSERT_TRUE(read);
        ASSERT_EQ(Engine::AsText(*read), text) << "read " << n;
    }
    SaveFile::WriteInBackground(file, Engine::Bytes{'o', 'l', 'd'}, "Error while saving data: ");
    // The older background save must not land on top of this one later.
    ASSERT_TRUE(SaveFile::WriteAtomic(file, Engine::AsBytes(std::string("waited"))));
    EXPECT_EQ(Engine::AsText(*SaveFile::Read(file)), "waited");

    SaveFile::WriteInBackground(file, Engine::Bytes{'k', 'e', 'p', 't'}, "Error while saving data: ");
    auto aside = SaveFile::MoveAside(file);
    ASSERT_TRUE(aside);
    EXPECT_EQ(Engine::AsText(*SaveFile::Read(*aside)), "kept");
    EXPECT_FALSE(fs::exists(file)) << "a save landed after it was moved aside";
    EXPECT_TRUE(SaveFile::Flush());
}

}  // namespace
