/*
 * Checks where the data folder lies, which links may be opened, what the haptics calls record and
 * which language a locale text means. The larger tests run a table of inputs through one function.
 * The option, the environment variable, the opened links and the haptic records outlive a single
 * test, so the tests clear them around their checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Makes sure the path is free but does not create it, so a test can see the folder being made by
// the code it calls.
fs::path TempFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("waterline-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(p);
    return p;
}

TEST(DataFolder, PrecedenceOfOptionEnvironmentXdgAndHome) {
    struct Case {
        Platform::DataPathSources sources;
        fs::path expected;
    };
    // Sources are listed as option, environment, XDG and home. The first two name the folder
    // itself, XDG gets waterline appended and home gets .local/share/waterline; an empty or
    // relative XDG falls through to home. Trailing slashes and .. are resolved, so /opt/a/../c
    // gives /opt/c.
    const std::vector<Case> cases = {
        {{"/opt/a", "/opt/b", "/opt/xdg", "/home/p"}, "/opt/a"},
        {{"", "/opt/b", "/opt/xdg", "/home/p"}, "/opt/b"},
        {{"", "", "/opt/xdg", "/home/p"}, "/opt/xdg/waterline"},
        {{"", "", "", "/home/p"}, "/home/p/.local/share/waterline"},
        {{"", "", "relative/xdg", "/home/p"}, "/home/p/.local/share/waterline"},  // XDG ignores relative paths
        {{"/opt/a/", "", "", ""}, "/opt/a"},
        {{"/opt/a/../c", "", "", ""}, "/opt/c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::ResolveDataPath(c.sources), c.expected) << c.expected;
    // A relative option is taken from the current directory.
    EXPECT_EQ(Platform::ResolveDataPath({"rel", "", "", ""}), fs::current_path() / "rel");
}

TEST(DataFolder, OptionWinsOverTheEnvironmentAndTheFolderIsMade) {
    fs::path option = TempFolder("option");
    fs::path fromEnv = TempFolder("env");
    setenv("WATERLINE_DATA_DIR", fromEnv.c_str(), 1);
    Platform::SetDataDirOption(option.string());
    EXPECT_EQ(Platform::PersistentDataPath(), option);
    EXPECT_TRUE(fs::is_directory(option));
    // An empty option counts as not set, which lets the environment variable take effect.
    Platform::SetDataDirOption("");
    EXPECT_EQ(Platform::PersistentDataPath(), fromEnv);
    EXPECT_EQ(Platform::DevicePreferencesPath(), fromEnv.parent_path() / (fromEnv.filename().string() + ".prefs.json"));
    unsetenv("WATERLINE_DATA_DIR");
    fs::remove_all(option);
    fs::remove_all(fromEnv);
}

TEST(OpenUrl, OnlyHttpAndHttpsAreOpenedAndNothingIsLaunchedHere) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"https://example.org/terms", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    Platform::ClearOpenedUrls();
    LogCapture log;
    int accepted = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::OpenURL(c.url), c.accepted) << c.url;
        // Adds 0 or 1; here 3 of the 14 links are accepted, which leaves 11 warnings.
        accepted += c.accepted;
    }
    // Stops the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(static_cast<int>(Platform::openedUrls().size()), accepted);
    EXPECT_EQ(Platform::openedUrls().front(), "https://example.org/terms");
    EXPECT_EQ(log.count(LogLevel::Warning), static_cast<int>(cases.size()) - accepted);
    EXPECT_FALSE(log.contains("\n--flag")) << "control characters never reach the log";
}

TEST(HapticsRecord, PulsesAndVibrationsAreRecorded) {
    Haptics::Clear();
    EXPECT_TRUE(Haptics::PerformHapticFeedback());
    Haptics::Vibrate();
    ASSERT_EQ(Haptics::records().size(), 2u);
    EXPECT_EQ(Haptics::records()[0].kind, Haptics::Kind::Feedback);
    EXPECT_EQ(Haptics::records()[0].feedbackKey, Haptics::kVirtualKey);
    EXPECT_EQ(Haptics::records()[1].kind, Haptics::Kind::Vibration);
    Haptics::Clear();
}

TEST(ApplicationInfo, SystemLanguageFromLocaleTexts) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The part before _ or - picks the language, and an encoding suffix is ignored. For zh the
    // next part decides: CN or Hans is simplified, TW or Hant traditional, and zh alone stays
    // plain Chinese.
    const std::vector<Case> cases = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ja_JP", SystemLanguage::Japanese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(Application::productName(), "Waterline");
}

}  // namespace
