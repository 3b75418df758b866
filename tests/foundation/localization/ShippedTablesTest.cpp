/*
 * Guards the text tables the game ships: each language must have the same ids and placeholders as
 * English, and loading must log no error. The first test reads a table and compares it entry by
 * entry; the second registers it and looks up one id in each language through the public calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/localization/Localization.h"

using Dorvel::Localization;

namespace {

// Collects the names between double braces as a set, so a translation may reorder or repeat them:
// "Level {{0}}" gives {"0"}. An opening pair that is never closed adds nothing.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
    for (size_t at = text.find("{{"); at != std::string::npos; at = text.find("{{", at + 1)) {
        size_t end = text.find("}}", at);
        if (end != std::string::npos) names.insert(text.substr(at + 2, end - at - 2));
    }
    return names;
}

// Every language of the game carries every text of the first one, with the same placeholders.
TEST(ShippedTablesTest, EveryLanguageHasEveryTextWithItsPlaceholders) {
    Engine::Resources::SetRoot(WATERLINE_RESOURCE_DIR);
    // In place before loading, because damaged entries are skipped with a logged error and would
    // otherwise go unnoticed.
    Engine::LogCapture log;
    auto table = Localization::LoadFromResources();
    ASSERT_TRUE(table);
    EXPECT_EQ(log.count(Engine::LogLevel::Error), 0);
    std::vector<std::string> names;
    for (const auto& l : table->languages) names.push_back(l.name);
    // The order matters as well as the names, since languages are chosen by index and the first is
    // the reference.
    EXPECT_EQ(names, (std::vector<std::string>{"EN", "FR", "DE", "KO", "JA", "ZH", "ZH-TW"}));

    const auto english = table->languages[0].Dictionary();
    for (const char* id : {"ok", "cancel", "yes", "no", "whoops", "quit", "quit_confirm", "error", "reward", "reward_watch_video",
                           "plus_coins", "level_title", "day_level", "days_left", "rate_us_title", "rate_us_content",
                           "rate_us_rate_now", "rate_us_decline", "rate_us_remind", "Load", "load", "mooncake2019_tutorial"})
        EXPECT_TRUE(english.count(id)) << id;
    for (const auto& lang : table->languages) {
        auto dict = lang.Dictionary();
        // The dictionary keeps one entry per id, so a repeated id makes it smaller than the item
        // list.
        EXPECT_EQ(dict.size(), lang.items.size()) << lang.name << " lists an id twice";
        for (const auto& [id, item] : english) {
            auto it = dict.find(id);
            // Must stop the test on failure, as the lines after it dereference the iterator.
            ASSERT_NE(it, dict.end()) << lang.name << " lacks " << id;
            EXPECT_FALSE(it->second.text.empty()) << lang.name << " " << id;
            EXPECT_EQ(Placeholders(it->second.text), Placeholders(item.text)) << lang.name << " " << id;
            // Labels divide their font size by the scale to undo it, so zero is ruled out.
            EXPECT_GT(it->second.scale, 0) << lang.name << " " << id;
        }
        // The loop has found each English id here, so equal sizes mean there are no extra ones.
        EXPECT_EQ(dict.size(), english.size()) << lang.name << " has texts English lacks";
    }
}

TEST(ShippedTablesTest, TheSameIdReadsInEachLanguage) {
    Engine::Resources::SetRoot(WATERLINE_RESOURCE_DIR);
    ASSERT_TRUE(Localization::Load());
    Localization::SetFontLibrary(nullptr);
    Engine::LogCapture log;  // no font library here: the fallback fonts fail, the texts change all the same
    std::vector<std::string> seen;
    // Seven is the number of shipped languages; adding one means changing this bound and the list
    // below.
    for (int i = 0; i < 7; ++i) {
        Localization::ChangeLanguage(i);
        seen.push_back(Localization::GetText("level_title", {{"0", "12"}}));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Level 12", "Niveau 12", "Level 12", "레벨 12", "レベル12", "第12关", "第12關"}));
    Localization::Unregister();
}

}  // namespace
