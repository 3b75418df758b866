/*
 * Covers the enciphered key-value store, the masked number types and the save file operations.
 * Store tests set typed values, serialize them to a blob and read it back, either into the store
 * with Deserialize or as plain texts with DeserializeToDictionary, which shows the exact stored
 * form. The store is static and has to be opened with an entry key and a file key before use, so
 * the fixture opens it before each test and closes it afterwards. Some tests build the file
 * content by hand with Encrypt and Aes, to feed in line endings and damage that Serialize would
 * not write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <set>

#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecureInt.h"
#include "foundation/prefs/SecurePrefs.h"

using namespace Dorvel;
using Engine::Bytes;

namespace {

constexpr const char* kKey = "k3yForEntries!16";
// Enciphers the file as a whole, while kKey enciphers the single entries. Tests that use it with
// Aes directly open only this outer layer and see the entry lines still enciphered.
constexpr const char* kFileKey = "fileKeyOf16Bytes";

class SecurePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SecurePrefs::Init(kKey, kFileKey)); }
    void TearDown() override { SecurePrefs::Shutdown(); }
};

TEST_F(SecurePrefsTest, EmptyStoreIsOnePaddingBlockAndRoundTrips) {
    auto blob = SecurePrefs::Serialize();
    ASSERT_TRUE(blob);
    // Padding adds at least one byte, so even an empty text fills one whole 16-byte block.
    EXPECT_EQ(blob->size(), 16u);
    // Set after the blob was taken, so the count of 0 shows that loading replaces the content and
    // does not merge into it.
    SecurePrefs::SetInt("x", 1);
    ASSERT_TRUE(SecurePrefs::Deserialize(*blob));
    EXPECT_EQ(SecurePrefs::count(), 0);
}

TEST_F(SecurePrefsTest, TypedValuesAndMissingDefaults) {
    EXPECT_EQ(SecurePrefs::GetString("missing"), "");
    EXPECT_TRUE(SecurePrefs::GetJson("missing").is_null());
    EXPECT_EQ(SecurePrefs::GetInt("missing"), 0);
    EXPECT_FALSE(SecurePrefs::GetBool("missing"));
    EXPECT_EQ(SecurePrefs::AddInt("coins", 5), 5);
    EXPECT_EQ(SecurePrefs::GetInt("coins"), 5);
    SecurePrefs::SetInt("max", INT32_MAX);
    // 2147483647 plus 1 has to come out as -2147483648; in plain C++ signed arithmetic this
    // overflow would be undefined.
    EXPECT_EQ(SecurePrefs::AddInt("max", 1), INT32_MIN) << "32-bit wrap";
    SecurePrefs::SetLong("ticks", INT64_MAX);
    EXPECT_EQ(SecurePrefs::AddLong("ticks", 1), INT64_MIN) << "64-bit wrap";
    SecurePrefs::SetInt("neg", -42);
    SecurePrefs::SetBool("b", true);
    auto plain = SecurePrefs::DeserializeToDictionary(*SecurePrefs::Serialize());
    EXPECT_EQ(plain->at("neg"), "-42");
    EXPECT_EQ(plain->at("b"), "True");
    EXPECT_TRUE(SecurePrefs::GetBool("b"));
    SecurePrefs::SetJson("rec", Engine::Json{{"a", 1}, {"b", {1, 2}}});
    EXPECT_EQ(SecurePrefs::GetJson("rec")["b"][1], 2);
    SecurePrefs::SetString("Case", "upper");
    SecurePrefs::SetString("case", "lower");
    EXPECT_EQ(SecurePrefs::GetString("Case"), "upper") << "keys differing in case are different entries";
    EXPECT_FALSE(SecurePrefs::DeleteKey("absent"));
    EXPECT_TRUE(SecurePrefs::DeleteKey("case"));
    EXPECT_FALSE(SecurePrefs::HasKey("case"));
}

TEST_F(SecurePrefsTest, FloatsUsePointDecimalsAndAcceptComma) {
    SecurePrefs::SetFloat("half", 0.5f);
    SecurePrefs::SetFloat("big", 12345678.0f);
    SecurePrefs::SetFloat("third", 1.0f / 3.0f);
    auto plain = SecurePrefs::DeserializeToDictionary(*SecurePrefs::Serialize());
    EXPECT_EQ(plain->at("half"), "0.5");
    // Seven significant digits are kept: 12345678 is rounded to 1.234568 times ten to the seventh,
    // and a third ends after seven 3s.
    EXPECT_EQ(plain->at("big"), "1.234568E+07");
    EXPECT_EQ(plain->at("third"), "0.3333333");
    // Texts as other writers left them.
    struct Case {
        const char* text;
        float value;
    };
    // A comma is taken as the decimal point and spaces around the number are ignored, so "0,5"
    // reads as 0.5 and " 2.25 " as 2.25.
    for (auto c : {Case{"0,5", 0.5f}, Case{" 2.25 ", 2.25f}, Case{"-1,75", -1.75f}, Case{"1E-05", 1e-5f}, Case{"3", 3.0f}}) {
        SecurePrefs::SetString("f", c.text);
        EXPECT_FLOAT_EQ(SecurePrefs::GetFloat("f"), c.value) << c.text;
    }
    Engine::LogCapture log;
    SecurePrefs::SetString("f", "abc");
    EXPECT_EQ(SecurePrefs::GetFloat("f"), 0.0f);
    // An int read does not cut off the fraction: "2.5" gives 0 and an error, not 2. With "abc"
    // above, that makes the two errors counted below.
    SecurePrefs::SetString("i", "2.5");
    EXPECT_EQ(SecurePrefs::GetInt("i"), 0);
    EXPECT_EQ(log.count(Engine::LogLevel::Error), 2) << "unparsable values are logged, not thrown";
    // Bool texts are read without regard to case or surrounding spaces.
    SecurePrefs::SetString("bb", " tRUe ");
    EXPECT_TRUE(SecurePrefs::GetBool("bb"));
}

// A device whose language writes "," decimals: the store's texts stay the same.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One byte of value 3, not the digit: digits are grouped in threes, so a stream using this
    // locale would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(SecurePrefsTest, NumberTextsIgnoreTheDeviceLocale) {
    // The locale takes ownership of the facet and deletes it with its last user, so the bare new
    // needs no delete.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    SecurePrefs::SetFloat("half", 0.5f);
    SecurePrefs::SetInt("big", 1234567);
    auto plain = SecurePrefs::DeserializeToDictionary(*SecurePrefs::Serialize());
    // Put back before the checks, so that their output and later tests run under the usual locale.
    std::locale::global(previous);
    EXPECT_EQ(plain->at("half"), "0.5");
    EXPECT_EQ(plain->at("big"), "1234567");
}

TEST_F(SecurePrefsTest, SerializedTextHasTwoLinesPerEntryAndCrLfReadsTheSame) {
    // The value is the digit in the key, so "k3" holds 3. Five entries make the ten line feeds
    // counted below.
    for (const char* k : {"k0", "k1", "k2", "k3", "k4"}) SecurePrefs::SetInt(k, k[1] - '0');
    auto blob = *SecurePrefs::Serialize();
    auto fileCipher = Engine::Aes::Create(Engine::AsBytes(kFileKey));
    std::string text = Engine::AsText(*fileCipher->Decrypt(blob));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
    EXPECT_EQ(text.back(), '\n');
    auto plain = *SecurePrefs::DeserializeToDictionary(blob);
    std::string crlf;
    // Writes the same entries again by hand, with a carriage return before each line feed; the
    // loaded result must be equal to this map.
    for (auto& [k, v] : plain) {
        crlf += SecurePrefs::Encrypt(k);
        crlf += "\r\n";
        crlf += SecurePrefs::Encrypt(v);
        crlf += "\r\n";
    }
    // Emptied first, so the values read afterwards can come only from the hand-made text.
    SecurePrefs::Clear();
    ASSERT_TRUE(SecurePrefs::Deserialize(fileCipher->Encrypt(Engine::AsBytes(crlf))));
    EXPECT_EQ(SecurePrefs::GetInt("k3"), 3);
    EXPECT_EQ(*SecurePrefs::DeserializeToDictionary(*SecurePrefs::Serialize()), plain) << "Deserialize(Serialize()) restores every entry";
}

TEST_F(SecurePrefsTest, OddLinesAndRepeatedKeysAreRefusedWhole) {
    auto fileCipher = Engine::Aes::Create(Engine::AsBytes(kFileKey));
    std::string a = SecurePrefs::Encrypt("a"), one = SecurePrefs::Encrypt("1");
    SecurePrefs::SetInt("keep", 9);
    std::string error;
    // Three lines: the second key has no value after it.
    EXPECT_FALSE(SecurePrefs::Deserialize(fileCipher->Encrypt(Engine::AsBytes(a + "\n" + one + "\n" + a + "\n")), &error));
    // The line count is even here, so the refusal has to come from the key that appears twice.
    EXPECT_FALSE(SecurePrefs::Deserialize(fileCipher->Encrypt(Engine::AsBytes(a + "\n" + one + "\n" + a + "\n" + one + "\n")), &error));
    EXPECT_NE(error.find("same key"), std::string::npos);
    // The first line was not made by Encrypt, yet stands where an enciphered key belongs.
    EXPECT_FALSE(SecurePrefs::Deserialize(fileCipher->Encrypt(Engine::AsBytes("bm90IGFuIGVudHJ5\n" + one + "\n")), &error));
    EXPECT_EQ(SecurePrefs::GetInt("keep"), 9) << "the earlier entries of a half-good file never land";
}

TEST_F(SecurePrefsTest, DamagedContentLeavesTheStoreAsItWas) {
    SecurePrefs::SetInt("a", 1);
    SecurePrefs::SetInt("b", 2);
    Bytes good = *SecurePrefs::Serialize();
    SecurePrefs::SetInt("live", 7);
    std::string error;
    // Three bytes fewer leave a length that is no multiple of the 16-byte block, which the error
    // reports as such.
    Bytes cut(good.begin(), good.end() - 3);
    EXPECT_FALSE(SecurePrefs::Deserialize(cut, &error));
    EXPECT_NE(error.find("Length"), std::string::npos);
    Bytes flipped = good;
    // Only the last cipher byte changes, so the length is still right and the failure has to come
    // from the deciphered content.
    flipped.back() ^= 0x5a;
    EXPECT_FALSE(SecurePrefs::Deserialize(flipped, &error));
    EXPECT_EQ(SecurePrefs::GetInt("live"), 7) << "a failed decode changes nothing";
    // The three are a, b and live: neither failed load removed or added an entry.
    EXPECT_EQ(SecurePrefs::count(), 3);

    // A file enciphered with another file key.
    ASSERT_TRUE(SecurePrefs::Init(kKey, "another16bytekey"));
    // Init on an open store switches to the new file key, so the blob made under the earlier key
    // no longer opens.
    EXPECT_FALSE(SecurePrefs::DeserializeToDictionary(good).has_value());
}

TEST(SecurePrefsInitTest, BadKeysAreRefusedAndLeaveTheStoreClosed) {
    // Starts from a closed store whatever ran before, so the IsInitialized check below speaks for
    // the refused Init alone.
    SecurePrefs::Shutdown();
    std::string error;
    EXPECT_FALSE(SecurePrefs::Init("short", kFileKey, &error));
    EXPECT_NE(error.find("securePrefsKey"), std::string::npos);
    EXPECT_EQ(error.find("short"), std::string::npos) << "the key itself is never shown";
    EXPECT_FALSE(SecurePrefs::IsInitialized());
    EXPECT_FALSE(SecurePrefs::Serialize());
    Engine::LogCapture log;
    // Using the closed store does not throw: the write is dropped, the read gives the default 0
    // and an error is logged.
    SecurePrefs::SetInt("x", 1);
    EXPECT_EQ(SecurePrefs::GetInt("x"), 0);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "before the store was opened"));
    // 24 and 32 bytes are the other AES key sizes beside the 16 used above.
    EXPECT_TRUE(SecurePrefs::Init(std::string(24, 'a'), std::string(32, 'b')));
    SecurePrefs::Shutdown();
}

TEST(SecureIntTest, ArithmeticReKeysAndWraps) {
    SecureInt five(5);
    SecureInt eight = five + 3;
    EXPECT_EQ(eight.Value(), 8);
    // value() is the masked number and Value() the plain one; they differ by the key, which lies
    // from 1 to 999. With a key of 100, the 8 would be held as 108.
    int diff = eight.value() - 8;
    EXPECT_GE(diff, 1);
    EXPECT_LE(diff, 999);
    EXPECT_EQ(diff, eight.encryptionKey());
    std::set<int> keys;
    SecureInt x(1);
    for (int i = 0; i < 20; ++i) {
        // Multiplying by 1 leaves the number alone, so only the key can change. Two equal draws in
        // a row are possible, hence the check over twenty of them.
        x = x * 1;
        keys.insert(x.encryptionKey());
    }
    EXPECT_GT(keys.size(), 1u) << "every operator draws a fresh key";
    int key = x.encryptionKey();
    x.Set(40);
    EXPECT_EQ(x.encryptionKey(), key) << "Set keeps the key";
    EXPECT_EQ((SecureInt(-7) / 2).Value(), -3) << "truncates toward zero";
    EXPECT_EQ((SecureInt(INT32_MAX) + 1).Value(), INT32_MIN);
    EXPECT_EQ(SecureInt(1234567).Format(), "1,234,567");
    EXPECT_EQ(SecureInt(-1000).Format(), "-1,000");
    EXPECT_FLOAT_EQ((SecureFloat(1.5f) * 2.0f).Value(), 3.0f);
}

// Whatever key it draws, a masked float reads back exactly what was put in.
TEST(SecureIntTest, FloatsReadBackExactlyUnderEveryKey) {
    for (int i = 0; i < 500; ++i) {
        for (float plain : {0.1f, 3.0f, -1234.567f, 1e-6f}) {
            SecureFloat f(plain);
            // Compared exactly, without a tolerance. Adding a key to the float itself would not
            // pass: 1e-6 plus 500 rounds to 500, and the small value would be lost.
            ASSERT_EQ(f.Value(), plain) << "key " << f.encryptionKey();
        }
    }
    EXPECT_EQ((SecureFloat(1.5f) * 2.0f).Value(), 3.0f);
}

// Works on files alone, without opening the store, so the contents are plain texts.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("waterline-savefile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SaveFileTest, AtomicWriteReplacesAndMoveAsideKeepsTheOldFile) {
    auto file = dir / "save.dat";
    EXPECT_FALSE(SaveFile::Read(file));
    ASSERT_TRUE(SaveFile::WriteAtomic(file, Engine::AsBytes("first")));
    ASSERT_TRUE(SaveFile::WriteAtomic(file, Engine::AsBytes("second")));
    EXPECT_EQ(Engine::AsText(*SaveFile::Read(file)), "second");
    EXPECT_FALSE(std::filesystem::exists(dir / "save.dat.tmp")) << "no temporary left behind";
    auto aside = SaveFile::MoveAside(file);
    ASSERT_TRUE(aside);
    // The kept name takes a running number: -1 here, and -2 below because -1 is already there.
    EXPECT_EQ(aside->filename(), "save.dat.damaged-1");
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(SaveFile::WriteAtomic(file, Engine::AsBytes("third")));
    EXPECT_EQ(SaveFile::MoveAside(file)->filename(), "save.dat.damaged-2") << "an earlier kept file is never overwritten";
    std::string error;
    // Uses a plain file as if it were a directory, which fails even for a user whom file
    // permissions do not stop.
    EXPECT_FALSE(SaveFile::WriteAtomic(dir / "save.dat.damaged-1" / "x", Engine::AsBytes("x"), &error)) << "a file is in the way";
    EXPECT_FALSE(error.empty());
}

}  // namespace
