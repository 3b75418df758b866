/*
 * Checks file helpers that read with a size limit, replace files by way of a temporary name,
 * rename without overwriting, and append. The tests fill their folder with pipes, links, folders,
 * a device and a sparse file, because the rules depend on the kind of file behind a name. A
 * refused write must give a reason and leave what stood in the way unchanged. A helper that blocks
 * on a pipe would hang the test rather than fail it.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/SafeFile.h"

using Engine::SafeFile;
namespace fs = std::filesystem;

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("waterline-safefile-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    static std::string Text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(SafeFileTest, ReadsOnlyWhatItMayAndNeverBlocks) {
    Write("small", "12345");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    {
        std::ofstream big(dir / "sparse", std::ios::binary);  // a hole: large on paper, nothing on disk
    }
    // 4 GiB, far above the limit of 1000 bytes; the wide type keeps the shift from overflowing an
    // int.
    fs::resize_file(dir / "sparse", std::uintmax_t{4} << 30);
    fs::create_symlink("/dev/zero", dir / "zero");
    struct Case {
        const char* name;
        bool regularOnly;
        SafeFile::Status status;
    };
    for (const auto& c : {Case{"small", true, SafeFile::Status::Ok}, Case{"none", true, SafeFile::Status::Missing},
                          Case{"folder", true, SafeFile::Status::Folder}, Case{"folder", false, SafeFile::Status::Folder},
                          Case{"pipe", true, SafeFile::Status::NotRegular},   // no writer: an open without the check hangs
                          Case{"zero", true, SafeFile::Status::NotRegular},   // an endless device
                          Case{"zero", false, SafeFile::Status::TooLarge},    // read as a stream, up to the limit
                          Case{"sparse", true, SafeFile::Status::TooLarge}}) {  // refused unread
        // Both readers get the same limit; ReadRegular also demands a regular file, while
        // ReadStream accepts the device and the pipe.
        auto r = c.regularOnly ? SafeFile::ReadRegular(dir / c.name, 1000) : SafeFile::ReadStream(dir / c.name, 1000);
        EXPECT_EQ(r.status, c.status) << c.name;
        // A missing file is told by its status alone, and the error text stays empty as for Ok.
        EXPECT_EQ(r.error.empty(), c.status == SafeFile::Status::Ok || c.status == SafeFile::Status::Missing) << c.name;
        // No partial content may come back, not even the part of a stream read before the limit
        // was passed.
        if (c.status != SafeFile::Status::Ok) {
            EXPECT_TRUE(r.content.empty()) << c.name;
        }
    }
    EXPECT_EQ(Engine::AsText(SafeFile::ReadRegular(dir / "small", 1000).content), "12345");
    EXPECT_EQ(SafeFile::ReadRegular(dir / "small", 4).status, SafeFile::Status::TooLarge);
    EXPECT_EQ(SafeFile::ReadStream(dir / "pipe", 1000).status, SafeFile::Status::Ok) << "a pipe with no writer reads empty";
}

TEST_F(SafeFileTest, WritesReplaceOnlyRegularFilesAndNeverFollowAPlantedTemporaryLink) {
    fs::path target = Write("save", "old");
    fs::path victim = Write("victim", "keep me");
    // WriteAtomic works through the target's name plus .tmp. Simply opening that name for writing
    // would follow this link and overwrite the victim.
    fs::create_symlink(victim, dir / "save.tmp");
    std::string error;
    ASSERT_TRUE(SafeFile::WriteAtomic(target, Engine::AsBytes("new"), &error)) << error;
    EXPECT_EQ(Text(target), "new");
    EXPECT_EQ(Text(victim), "keep me") << "the link at the temporary name was replaced, not written through";
    EXPECT_FALSE(fs::exists(dir / "save.tmp"));

    Write("leftover", "x");
    // A stale temporary file must not block a new save.
    Write("leftover.tmp", "a half-written file of a killed run");
    EXPECT_TRUE(SafeFile::WriteAtomic(dir / "leftover", Engine::AsBytes("whole"), &error)) << error;
    EXPECT_EQ(Text(dir / "leftover"), "whole");

    fs::create_symlink(target, dir / "link");
    EXPECT_TRUE(SafeFile::WriteAtomic(dir / "link", Engine::AsBytes("via link"), &error)) << "a link to a regular file is fine";

    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const char* name : {"folder", "pipe"}) {
        // Emptied first, so that the text found below comes from this call.
        error.clear();
        EXPECT_FALSE(SafeFile::WriteAtomic(dir / name, Engine::AsBytes("png"), &error)) << name;
        EXPECT_NE(error.find("not replaced"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".tmp"))) << name;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));

    // A failure reports its own reason, not that of a later clean-up call.
    fs::create_directory(dir / "blocked.tmp");
    error.clear();
    EXPECT_FALSE(SafeFile::WriteAtomic(dir / "blocked", Engine::AsBytes("x"), &error));
    // This is the text of EEXIST, caused by the folder that already holds the temporary name.
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    // Success is what glibc prints for error number 0, a sign that the cause was lost before it
    // was reported.
    EXPECT_EQ(error.find("Success"), std::string::npos) << error;
}

TEST_F(SafeFileTest, RenameNeverReplaces) {
    fs::path from = Write("from", "moving");
    fs::path taken = Write("taken", "already here");
    std::string error;
    bool nameTaken = false;
    // nameTaken tells this refusal apart from other failures, and both files must keep their
    // content.
    EXPECT_FALSE(SafeFile::RenameNoReplace(from, taken, &error, &nameTaken));
    EXPECT_TRUE(nameTaken);
    EXPECT_EQ(Text(taken), "already here");
    EXPECT_EQ(Text(from), "moving");
    EXPECT_TRUE(SafeFile::RenameNoReplace(from, dir / "free", &error, &nameTaken)) << error;
    EXPECT_EQ(Text(dir / "free"), "moving");
    EXPECT_FALSE(fs::exists(from));
}

}  // namespace

namespace {

// An unnamed namespace opened again in the same source is the same namespace, so the fixture above
// can be used here.
TEST_F(SafeFileTest, AppendsOnlyToRegularFilesAndNeverThroughALinkOrIntoAPipe) {
    Write("record", "a\n");
    fs::path victim = Write("victim", "keep me");
    fs::create_symlink(victim, dir / "link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "read-pipe").c_str(), 0600), 0);
    // O_NONBLOCK lets this open return though nobody writes. With a reader present, opening the
    // pipe for writing succeeds, so the refusal has to come from a look at the file type; without
    // a reader, a non-blocking open for writing fails by itself.
    int reader = ::open((dir / "read-pipe").c_str(), O_RDONLY | O_NONBLOCK);  // a pipe someone reads
    ASSERT_GE(reader, 0);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        bool ok;
    };
    // A file that does not exist yet is created. The link is refused even though it leads to a
    // regular file, unlike in WriteAtomic.
    for (const auto& c : {Case{"record", true}, Case{"new", true}, Case{"link", false}, Case{"pipe", false},
                          Case{"read-pipe", false}, Case{"folder", false}}) {
        std::string error;
        EXPECT_EQ(SafeFile::Append(dir / c.name, Engine::AsBytes("b\n"), &error), c.ok) << c.name;
        EXPECT_EQ(error.empty(), c.ok) << c.name << ": " << error;
    }
    ::close(reader);
    EXPECT_EQ(Text(dir / "record"), "a\nb\n");
    EXPECT_EQ(Text(dir / "new"), "b\n");
    EXPECT_EQ(Text(victim), "keep me");
}

}  // namespace
