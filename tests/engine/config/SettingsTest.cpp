/*
 * Checks how settings are gathered in layers from JSON files and environment variables, and which
 * texts the value rules accept. A later layer overrides an earlier one key by key, and a value
 * that breaks its rule leaves the earlier one standing. The environment is read through a
 * callback, so the tests answer from a map and leave the real process environment alone. The rule
 * functions are also tested on their own, with tables of text and expected verdict.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("waterline-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // Returns the full path so that a call can be nested straight into LoadFile.
        auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    std::filesystem::path dir;
};

TEST_F(SettingsTest, LayersOverrideInOrderAndBadKeysAreRefusedWithoutShowingThem) {
    Settings s;
    // The rule is added before the first load, so the key is checked in each layer that brings
    // one.
    s.AddRule("securePrefsKey", IsCipherKeyText, "16, 24 or 32 bytes of UTF-8");
    // The second argument says whether the file is optional. Values are read back as text, so the
    // JSON number 3 becomes "3".
    ASSERT_TRUE(s.LoadFile(Write("defaults.json", R"({"securePrefsKey": "0123456789abcdef", "securePrefsFilename": "save.dat", "n": 3})"), false));
    ASSERT_TRUE(s.LoadFile(Write("data.json", R"({"securePrefsFilename": "other.dat"})"), true));
    EXPECT_EQ(s.Get("securePrefsFilename"), "other.dat");
    EXPECT_EQ(s.Get("n"), "3");
    LogCapture log;
    // "tooShortSecret" is 14 bytes, and the rule takes 16, 24 or 32, so this override is refused.
    std::map<std::string, std::string> env{{"WATERLINE_SECURE_PREFS_KEY", "tooShortSecret"}};
    s.LoadEnvironment([&](const std::string& v) -> std::optional<std::string> {
        auto it = env.find(v);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(s.Get("securePrefsKey"), "0123456789abcdef") << "a refused override keeps the layer below";
    EXPECT_TRUE(log.contains(LogLevel::Error, "securePrefsKey"));
    for (auto& e : log.entries()) EXPECT_EQ(e.message.find("tooShortSecret"), std::string::npos) << "never logged";
    // The letters a to x are 24 bytes, so the same variable now passes, and loading the
    // environment again puts it over the value from the file.
    env["WATERLINE_SECURE_PREFS_KEY"] = "abcdefghijklmnopqrstuvwx";
    s.LoadEnvironment([&](const std::string& v) -> std::optional<std::string> {
        auto it = env.find(v);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    EXPECT_EQ(s.Get("securePrefsKey"), "abcdefghijklmnopqrstuvwx");
}

TEST_F(SettingsTest, MissingAndDamagedFilesAreLoggedAndSkipped) {
    Settings s;
    LogCapture log;
    EXPECT_FALSE(s.LoadFile(dir / "none.json", true));
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "an optional file may be missing";
    // Three kinds of damage: JSON that breaks off, a list where an object is needed, and a number
    // above the largest double, about 1.8e308. Each must add an error even though the file is
    // marked optional, because optional only excuses a missing file.
    EXPECT_FALSE(s.LoadFile(Write("bad.json", "{\"a\": "), true));
    EXPECT_FALSE(s.LoadFile(Write("list.json", "[1, 2]"), true));
    EXPECT_FALSE(s.LoadFile(Write("huge.json", "{\"a\": 21e308}"), true)) << "a number past a double is no crash";
    EXPECT_GE(log.count(LogLevel::Error), 3);
    // Two of the refused files name the key "a", so the fallback shows that nothing from them was
    // kept.
    EXPECT_EQ(s.Get("a", "fallback"), "fallback");
}

TEST(CipherKeyTextTest, CountsUtf8BytesAndRejectsMalformedText) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Length counts in bytes, not characters, and the text must be valid UTF-8 as well. The last
    // case shows this: its 16 bytes would fit, but the encoding is malformed.
    for (const auto& c : {Case{"0123456789abcdef", true}, Case{std::string(24, 'k'), true}, Case{std::string(32, 'k'), true},
                          Case{"0123456789abcde", false}, Case{std::string(20, 'k'), false},
                          Case{"\xc3\xa9" "0123456789abcd", true},   // é is two bytes: 16 bytes in all
                          Case{"\xc3\xa9" "0123456789abcde", false},  // 17 bytes
                          Case{"\xc3" "0123456789abcde", false},      // a cut sequence
                          Case{"\xc0\xaf" "0123456789abcd", false}}) {  // an overlong form
        EXPECT_EQ(IsCipherKeyText(c.text), c.ok) << c.text.size();
    }
    // Each capital starts a new word; the words are joined by underscores in upper case behind the
    // WATERLINE_ prefix.
    EXPECT_EQ(Settings::EnvironmentName("securePrefsSerializeKey"), "WATERLINE_SECURE_PREFS_SERIALIZE_KEY");
}

}  // namespace

TEST(SettingsRulesTest, FileNamesAndNumbers) {
    struct Case {
        std::string text;
        bool fileName, number;
    };
    // The two verdicts are independent: "7" is both a file name and a number, while "-1", "nan"
    // and "1e999", which overflows a double, are only names. A number must fill the whole text, so
    // "2 " with its trailing space fails. The zero byte in "sa\0ve" needs the explicit length of
    // 5, as a plain literal would end at "sa".
    for (const auto& c : {Case{"save.dat", true, false}, Case{"7", true, true}, Case{"0.5", true, true}, Case{"1e3", true, true},
                          Case{"", false, false}, Case{".", false, false}, Case{"..", false, false}, Case{"a/b", false, false},
                          Case{"a\\b", false, false}, Case{std::string("sa\0ve", 5), false, false},
                          Case{"tab\there", false, false}, Case{"\xff.dat", false, false}, Case{std::string(256, 'n'), false, false},
                          Case{"nan", true, false}, Case{"inf", true, false}, Case{"-1", true, false}, Case{"1e999", true, false},
                          Case{"2 ", true, false}, Case{"0x10", true, false}}) {
        EXPECT_EQ(IsPlainFileName(c.text), c.fileName) << c.text;
        EXPECT_EQ(IsNonNegativeNumber(c.text), c.number) << c.text;
    }
}
