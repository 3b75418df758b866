/*
 * Runs saves through the format in both directions: one made with SecurePrefs is taken apart by
 * shell commands, and one built by shell commands is loaded into SecurePrefs. Two layers are
 * involved: each key and value is enciphered with the entry key into a Base64 line, and the whole
 * text is then enciphered with the file key. SecurePrefs is static state, so SetUp opens it and
 * TearDown closes it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"

// The save format checked against an independent implementation: the openssl command-line tool.
using namespace Dorvel;

namespace {

constexpr const char* kKey = "entryKey16bytes!";
constexpr const char* kFileKey = "theFileKey24BytesLong!!!";  // AES-192 for the file, to cover another key size

// Two digits per byte, high half first, the form openssl's -K option takes. The loop variable is
// unsigned, since a negative char would index before the table.
std::string hexOf(const std::string& s) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

// Gives the command's standard output. A non-zero exit status is recorded as a test failure, yet
// the output is still returned; without a pipe the result is empty.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    EXPECT_EQ(::pclose(p), 0) << command;
    return out;
}

// The key length in bits picks the variant: 16 bytes give aes-128-ecb, 24 give aes-192-ecb.
std::string cipherName(const std::string& key) { return "aes-" + std::to_string(key.size() * 8) + "-ecb"; }

class SaveInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("waterline-interop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(SecurePrefs::Init(kKey, kFileKey));
    }
    void TearDown() override {
        SecurePrefs::Shutdown();
        std::filesystem::remove_all(dir);
    }
    // Deciphers one Base64 entry line with the command-line tool.
    std::string openEntry(const std::string& line) {
        return run("printf '%s' '" + line + "' | openssl enc -d -" + cipherName(kKey) + " -K " + hexOf(kKey) + " -a -A");
    }
    std::string sealEntry(const std::string& plain) {
        // The text sits in single quotes for the shell, so it must hold no single quote itself.
        // printf '%s' adds no line feed, which would otherwise be enciphered as part of the entry.
        return run("printf '%s' '" + plain + "' | openssl enc -" + cipherName(kKey) + " -K " + hexOf(kKey) + " -a -A");
    }
    std::filesystem::path dir;
};

TEST_F(SaveInteropTest, TheToolDecodesASaveWrittenByTheGame) {
    SecurePrefs::SetBool("mute", false);
    SecurePrefs::SetInt("user_session_index", 12);
    SecurePrefs::SetFloat("volume", 0.75f);
    SecurePrefs::SetString("name", "Ünïcode ✓");
    auto file = dir / "save.dat";
    ASSERT_TRUE(SaveFile::WriteAtomic(file, *SecurePrefs::Serialize()));
    EXPECT_EQ(std::filesystem::file_size(file) % 16, 0u) << "raw cipher bytes, no header, no Base64";

    std::string text = run("openssl enc -d -" + cipherName(kFileKey) + " -K " + hexOf(kFileKey) + " -in " + file.string());
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n') << "every line ends with a line feed";
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts at each line feed and leaves out the empty rest after the last one, so the four entries
    // give eight lines.
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1) lines.push_back(text.substr(start, at - start));
    ASSERT_EQ(lines.size(), 8u) << "two lines per entry";
    std::map<std::string, std::string> found;
    // Even lines are keys and odd lines their values; the map makes the checks independent of the
    // order of entries in the file.
    for (std::size_t i = 0; i < lines.size(); i += 2) found[openEntry(lines[i])] = openEntry(lines[i + 1]);
    EXPECT_EQ(found["mute"], "False");
    EXPECT_EQ(found["user_session_index"], "12");
    EXPECT_EQ(found["volume"], "0.75");
    EXPECT_EQ(found["name"], "Ünïcode ✓");
}

TEST_F(SaveInteropTest, TheGameReadsASaveWrittenByTheTool) {
    std::string plain = sealEntry("mute") + "\n" + sealEntry("True") + "\n" + sealEntry("coins") + "\n" + sealEntry("250") + "\n";
    auto text = dir / "plain.txt";
    // Binary mode keeps the line feeds as they are, and the unnamed stream closes the file before
    // openssl opens it.
    std::ofstream(text, std::ios::binary) << plain;
    auto file = dir / "save.dat";
    run("openssl enc -" + cipherName(kFileKey) + " -K " + hexOf(kFileKey) + " -in " + text.string() + " -out " + file.string());
    auto content = SaveFile::Read(file);
    ASSERT_TRUE(content);
    std::string error;
    ASSERT_TRUE(SecurePrefs::Deserialize(*content, &error)) << error;
    EXPECT_TRUE(SecurePrefs::GetBool("mute"));
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 250);
    EXPECT_EQ(SecurePrefs::count(), 2);
}

}  // namespace
