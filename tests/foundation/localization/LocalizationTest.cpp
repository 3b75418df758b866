/*
 * Tests the text table against small JSON files written to a temporary folder, with a fake font
 * library that completes loads on demand. Load reads the files and selects the first language;
 * ChangeLanguage then switches texts and name at once but holds back the change event until its
 * font load ends. Between ChangeLanguage and FinishAll a test can therefore look at the
 * half-finished state. Table, font library, event and resource root are static, so the fixture
 * sets them up and undoes them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"

using namespace Engine;
using Dorvel::FontLibrary;
using Dorvel::Localization;
namespace fs = std::filesystem;

namespace {

// Font loads that finish when the test says so, or fail.
class FakeFonts : public FontLibrary {
public:
    std::vector<Request> pending;
    std::vector<std::string> loads;
    std::map<std::string, std::set<std::string>> fallbacks;
    // Copied into a request when it is made, so it must be set before the language change that
    // should fail.
    std::string failWith;

    Request LoadAsync(const std::string& key) override {
        loads.push_back(key);
        Request r;
        *r.error = failWith;
        // Copies of a request share one operation: completing the copy kept here also notifies the
        // caller holding the returned one.
        pending.push_back(r);
        return r;
    }
    bool HasFallback(const std::string& primary, const std::string& key) const override {
        auto it = fallbacks.find(primary);
        return it != fallbacks.end() && it->second.count(key);
    }
    void AddFallback(const std::string& primary, const std::string& key) override { fallbacks[primary].insert(key); }
    void FinishAll() {
        // Moved out first, because a completion may start another load, which would grow pending
        // during the loop.
        auto done = std::move(pending);
        for (auto& r : done) r.operation.Complete();
    }
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("wl_loc_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Loc");
        previousRoot = Resources::Root();
        Resources::SetRoot(dir);
        // Each test writes files under the same names, so texts cached from an earlier one must
        // not be served again.
        Resources::ClearCache();
        // The order here gives the indexes used below: EN 0, FR 1, JA 2. Fallback fonts are
        // attached to each font in primaryFonts.
        Write("Loc/Languages.json", R"({"languages": ["EN", "FR", "JA"], "primaryFonts": ["Body", "Title"]})");
        Write("Loc/EN.json", R"({"name": "EN", "items": [
            {"id": "reward_watch_video", "text": "Watch a video to get {{0}} coins!"},
            {"id": "level_title", "text": "Level {{0}}", "scale": 1.2},
            {"id": "ok", "text": "OK"},
            {"id": "twice", "text": "first"}, {"id": "twice", "text": "second"},
            {"id": "braces", "text": "{{{0}}} and {{x y}} and {{}}"}]})");
        Write("Loc/FR.json", R"({"name": "FR", "items": [{"id": "ok", "text": "D'accord"}, {"id": "only_fr", "text": "Oui {{0}}"}]})");
        Write("Loc/JA.json", R"({"name": "JA", "items": [{"id": "ok", "text": "OK", "scale": 0.9}]})");
        fonts = std::make_shared<FakeFonts>();
        Localization::SetFontLibrary(fonts);
        Localization::OnLanguageChanged().RemoveAllListeners();
        // Registered before any Load, so the first entry is the EN that loading itself selects.
        // The name is read when the event fires, not when the change was asked for.
        Localization::OnLanguageChanged().AddListener([this] { events.push_back(Localization::GetCurrentLanguageName()); });
    }
    void TearDown() override {
        Localization::OnLanguageChanged().RemoveAllListeners();
        Localization::SetLoadingOverlay(nullptr, nullptr);
        Localization::Unregister();
        Localization::SetFontLibrary(nullptr);
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. The folder must already exist, as a stream does not create it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    fs::path dir, previousRoot;
    std::shared_ptr<FakeFonts> fonts;
    std::vector<std::string> events;
};

TEST_F(LocalizationTest, PlaceholdersWithAMapWithoutOneAndWithNone) {
    ASSERT_TRUE(Localization::Load("Loc"));
    EXPECT_EQ(Localization::GetText("reward_watch_video", {{"0", "50"}}), "Watch a video to get 50 coins!");
    // An empty map still means replace, so the unknown name becomes empty text and leaves two
    // spaces; with no map at all the placeholder stays.
    EXPECT_EQ(Localization::GetText("reward_watch_video", Localization::Data{}), "Watch a video to get  coins!");
    EXPECT_EQ(Localization::GetText("reward_watch_video"), "Watch a video to get {{0}} coins!");
    EXPECT_EQ(Localization::GetText("reward_watch_video", {{"0", "{{0}}"}}), "Watch a video to get {{0}} coins!")
        << "values are not searched again";
    // The innermost pair of the triple braces is the placeholder, so the outer ones survive as
    // {7}. A name with a space, or no name, is left alone.
    EXPECT_EQ(Localization::GetText("braces", {{"0", "7"}}), "{7} and {{x y}} and {{}}");
}

TEST_F(LocalizationTest, MissingIdShowsTheIdAndWarnsOnEveryLookup) {
    ASSERT_TRUE(Localization::Load("Loc"));
    LogCapture log;
    EXPECT_EQ(Localization::GetText("nope"), "nope");
    EXPECT_EQ(Localization::GetText("nope", {{"0", "1"}}), "nope");
    // Counted before GetScale is called, so only the two text lookups are in the number.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "String with ID nope does not exist."));
    EXPECT_EQ(Localization::GetScale("nope"), 1.0f);
}

TEST_F(LocalizationTest, LatinLanguagesWaitForTheirFallbackFont) {
    ASSERT_TRUE(Localization::Load("Loc"));
    EXPECT_EQ(events, (std::vector<std::string>{"EN"})) << "English has no fallback font: done at once";
    std::vector<std::string> overlay;
    Localization::SetLoadingOverlay([&] { overlay.push_back("show"); }, [&] { overlay.push_back("hide"); });

    Localization::ChangeLanguage("FR");
    EXPECT_EQ(Localization::GetText("ok"), "D'accord") << "the texts turn French at once";
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "FR");
    EXPECT_EQ(fonts->loads, (std::vector<std::string>{"Poppins-Medium SDF FR"}));
    EXPECT_EQ(events.size(), 1u) << "the refresh waits for the font";
    EXPECT_EQ(overlay, (std::vector<std::string>{"show"}));
    fonts->FinishAll();
    EXPECT_EQ(events, (std::vector<std::string>{"EN", "FR"}));
    EXPECT_EQ(overlay, (std::vector<std::string>{"show", "hide"}));
    // One load serves both primary fonts.
    EXPECT_TRUE(fonts->HasFallback("Body", "Poppins-Medium SDF FR"));
    EXPECT_TRUE(fonts->HasFallback("Title", "Poppins-Medium SDF FR"));
}

TEST_F(LocalizationTest, FallbackFontsAreOnlyEverAdded) {
    ASSERT_TRUE(Localization::Load("Loc"));
    Localization::ChangeLanguage("JA");
    // Both loads are still pending here. FinishAll completes the Japanese one first, but the
    // current name is already FR, hence FR twice in the events.
    Localization::ChangeLanguage("FR");
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "FR");
    fonts->FinishAll();
    EXPECT_TRUE(fonts->HasFallback("Body", "NotoSansCJKjp-Medium SDF"));
    EXPECT_TRUE(fonts->HasFallback("Body", "Poppins-Medium SDF FR"));
    EXPECT_EQ(events, (std::vector<std::string>{"EN", "FR", "FR"})) << "each change runs its own part; labels end on the last";
}

TEST_F(LocalizationTest, AFailedFontLoadIsLoggedAndTheChangeCompletes) {
    ASSERT_TRUE(Localization::Load("Loc"));
    bool hidden = false;
    Localization::SetLoadingOverlay([] {}, [&] { hidden = true; });
    fonts->failWith = "file missing";
    LogCapture log;
    // Index 2 is JA. After the failure the event still fires and the overlay is hidden, but no
    // fallback is attached.
    Localization::ChangeLanguage(2);
    fonts->FinishAll();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to load font asset 'NotoSansCJKjp-Medium SDF' for language JA: file missing"));
    EXPECT_TRUE(hidden) << "the overlay never stays up";
    EXPECT_EQ(events.back(), "JA");
    EXPECT_FALSE(fonts->HasFallback("Body", "NotoSansCJKjp-Medium SDF"));
}

TEST_F(LocalizationTest, NamesIndexesAndTheFirstLanguage) {
    ASSERT_TRUE(Localization::Load("Loc"));
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"EN", "FR", "JA"}));
    Localization::ChangeLanguage("fr");
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN") << "names compare exactly; unknown ones give language 0";
    Localization::ChangeLanguage(2);
    // No font has finished yet, and none needs to: the index moves at once, from 2 past the end to
    // 0.
    Localization::NextLanguage();
    EXPECT_EQ(Localization::GetCurrentLanguageName(), "EN") << "the last language wraps to the first";
    Localization::ChangeLanguage("FR");
    EXPECT_TRUE(Localization::HasID("level_title")) << "HasID reads the first language";
    // French is current here and does have this id, yet HasID answers from English. GetText
    // without an index reads the current language, as the last line of this test shows.
    EXPECT_FALSE(Localization::HasID("only_fr"));
    EXPECT_TRUE(Localization::IsDataRequired("level_title"));
    EXPECT_FALSE(Localization::IsDataRequired("ok"));
    EXPECT_EQ(Localization::GetText("twice", 0), "second") << "an id listed twice shows its last text";
    EXPECT_EQ(Localization::GetScale("level_title", 0), 1.2f);
    EXPECT_EQ(Localization::GetScale("ok", 2), 0.9f);
    EXPECT_EQ(Localization::GetText("only_fr", {{"0", "!"}}), "Oui !");
}

TEST_F(LocalizationTest, WithoutATable) {
    LogCapture log;
    EXPECT_FALSE(Localization::IsReady());
    // No table gives an empty optional, which is distinct from a table with an empty list.
    EXPECT_EQ(Localization::Languages(), std::nullopt);
    EXPECT_FALSE(Localization::Load("Missing"));
    EXPECT_EQ(Localization::GetText("ok"), "ok");
    EXPECT_FALSE(Localization::HasID("ok"));
}

TEST_F(LocalizationTest, DamagedEntriesAreSkippedAndTheRestLoads) {
    // Replaces the files from SetUp before Load reads them. The three errors expected are the
    // numeric id, the scale given as text and the JSON that breaks off.
    Write("Loc/FR.json", R"({"name": "FR", "items": [{"id": 5}, {"id": "ok", "text": "D'accord"}, {"id": "z", "scale": "big"}]})");
    Write("Loc/JA.json", R"({"name": "JA", "items": [ broken)");
    LogCapture log;
    ASSERT_TRUE(Localization::Load("Loc"));
    EXPECT_GE(log.count(LogLevel::Error), 3);
    Localization::ChangeLanguage("FR");
    EXPECT_EQ(Localization::GetText("ok"), "D'accord");
    EXPECT_EQ(Localization::Languages()->size(), 3u) << "an unreadable language stays in the list, without texts";
}

TEST(TextCaseTest, UnicodeCaseWhateverTheLocale) {
    EXPECT_EQ(Dorvel::ToUpperText("pièces d'or"), "PIÈCES D'OR");
    // Letters map one to one, so ß, whose full capital form is two letters, stays as it is.
    EXPECT_EQ(Dorvel::ToUpperText("größer"), "GRÖßER");
    EXPECT_EQ(Dorvel::ToLowerText("ÉTOILES"), "étoiles");
    EXPECT_EQ(Dorvel::ToUpperText("레벨 확인"), "레벨 확인");
    EXPECT_EQ(Dorvel::ToUpperText("istanbul"), "ISTANBUL") << "no Turkish dotted I";
    // The literal is split because a hex escape takes in each hex digit that follows, and b is
    // one.
    EXPECT_EQ(Dorvel::ToUpperText(std::string("a\xff" "b")), std::string("A\xff" "B")) << "bad bytes pass through";
}

}  // namespace
