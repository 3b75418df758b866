/*
 * Checks the flight of currency icons into a counter: how many icons fly, what the counter shows
 * meanwhile and what remains when the counter goes away. The wallet is credited first and the
 * effect is spawned after it. The panel then holds the flying amount back in valueToBeAdded, so
 * its text starts at the old balance and reaches the new one as icons land. The tests step the
 * game frame by frame and read the text the player would see.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using Water::CurrencyEffectController;
using Water::PanelCoins;
using Water::PanelHints;

// Adds a canvas of its own to the booted game. It is kept across scene loads, because the game
// under test goes on running and may change scenes while a counter under this canvas is being
// watched.
class CurrencyEffect : public EconomyTesting::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        canvas = Engine::GameObject::Create("TestCanvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::SceneManager::DontDestroyOnLoad(canvas);
    }
    PanelCoins* MakeCoins() {
        // Gives null when the template cannot be created or has no PanelCoins on its top object,
        // so callers can assert on the result.
        Engine::GameObject* go = Engine::Templates::Instantiate("Currency/PanelCoins", canvas->transform());
        return go ? go->GetComponent<PanelCoins>() : nullptr;
    }
    // Steps until the counter is at rest, recording every number it shows on the way.
    std::vector<std::string> ShownUntilRest(Water::PanelCurrency* panel, int frames = 240) {
        std::vector<std::string> shown;
        // Runs the full number of frames rather than stopping early, so a late change of the
        // number is caught too. A number equal to the previous one is dropped, which leaves the
        // list of changes in order.
        for (int i = 0; i < frames; ++i) {
            game->Step();
            const std::string& t = panel->valueText->text();
            if (shown.empty() || shown.back() != t) shown.push_back(t);
        }
        return shown;
    }
    Engine::GameObject* canvas = nullptr;
};

TEST(CurrencyIcons, CountByAmount) {
    // The table pins the bands at their edges: one icon per unit up to 10, then 5 icons to 100, 9
    // to 900, 15 to 5000, 20 to 11000 and 25 from 11001. The count falls from 10 to 5 between 10
    // and 11.
    const std::pair<int, int> table[] = {{1, 1},  {7, 7},    {10, 10},  {11, 5},    {100, 5},    {101, 9},
                                          {900, 9}, {901, 15}, {5000, 15}, {5001, 20}, {11000, 20}, {11001, 25}};
    for (auto [amount, icons] : table) EXPECT_EQ(CurrencyEffectController::IconCount(amount), icons) << amount;
}

TEST_F(CurrencyEffect, TheCounterCatchesUpIconByIcon) {
    Water::Wallet::AddCoins(1000, "daily_reward");
    PanelCoins* panel = MakeCoins();
    ASSERT_NE(panel, nullptr);
    game->Step();
    EXPECT_EQ(panel->valueText->text(), "1000");
    // The balance is already 1050 here, but the spawn that follows withholds 50, so the text still
    // reads 1000. An amount of 50 flies as 5 icons, and each one that lands releases 10.
    Water::Wallet::AddCoins(50, "level_reward");
    CurrencyEffectController::Instance()->SpawnCoins(50, {300, 600}, PanelCoins::Instance());
    EXPECT_EQ(panel->valueToBeAdded, 50);
    auto shown = ShownUntilRest(panel);
    EXPECT_EQ(shown, (std::vector<std::string>{"1000", "1010", "1020", "1030", "1040", "1050"}));
    EXPECT_EQ(panel->valueToBeAdded, 0);
}

TEST_F(CurrencyEffect, TwoEffectsOnOneCounterAddUp) {
    PanelCoins* panel = MakeCoins();
    game->Step();
    Water::Wallet::AddCoins(40, "level_reward");
    CurrencyEffectController::Instance()->SpawnCoins(40, {300, 600}, panel);
    // Three frames leave the first flight in the air when the second starts, so the withheld
    // amounts must add up to 40 + 7 = 47 instead of the second replacing the first.
    game->Step(3);
    Water::Wallet::AddCoins(7, "spin");
    CurrencyEffectController::Instance()->SpawnCoins(7, {300, 600}, panel);
    EXPECT_EQ(panel->valueToBeAdded, 47);
    // The number never drops while the two flights land.
    long last = -1;
    for (int i = 0; i < 240; ++i) {
        game->Step();
        long shown = std::stol(panel->valueText->text());
        EXPECT_GE(shown, last);
        last = shown;
    }
    EXPECT_EQ(last, 47);
}

TEST_F(CurrencyEffect, IconsOutliveTheirCounterHarmlessly) {
    PanelCoins* panel = MakeCoins();
    game->Step();
    CurrencyEffectController::Instance()->SpawnCoins(500, {300, 600}, panel);
    // Ten frames put the icons in mid-flight before their target is destroyed. They must finish
    // without touching the panel, which is why the panel pointer is not used again below.
    game->Step(10);
    Engine::Destroy(panel->gameObject());
    game->Step(240);
    // The counter gone, the instance falls back to a live one (the level screen's own), never the destroyed one.
    auto live = Engine::FindObjectsOfType<PanelCoins>();
    // The result is looked up among the live counters rather than compared with the old pointer,
    // since a new object could sit at the freed address.
    PanelCoins* now = PanelCoins::Instance();
    EXPECT_TRUE(now == nullptr || std::find(live.begin(), live.end(), now) != live.end());
    // Every icon and the label are gone.
    EXPECT_EQ(CurrencyEffectController::Instance()->transform()->childCount(), 0);
}

TEST_F(CurrencyEffect, TheLabelReadsTheAmountInTheGivenColour) {
    // With no target there is nothing to fly to, but the label still appears. No colour is passed
    // either, so the text takes the default, opaque black.
    CurrencyEffectController::Instance()->SpawnHints(40, {200, 200}, nullptr);
    auto* controller = CurrencyEffectController::Instance();
    ASSERT_EQ(controller->transform()->childCount(), 1);  // no icon flies without a target
    auto* text = controller->transform()->GetChild(0)->gameObject()->GetComponentInChildren<Engine::UI::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+40");
    EXPECT_EQ(text->color(), (Engine::Color{0, 0, 0, 1}));
}

// Enabling a counter puts it in front and disabling it uncovers the one enabled before. The second
// counter therefore gives way to the first and takes over again when it returns. Coins and hints
// keep separate instances, so coin counters never show up as PanelHints.
TEST_F(CurrencyEffect, TheInstanceIsTheLastEnabledCounter) {
    PanelCoins* first = MakeCoins();
    PanelCoins* second = MakeCoins();
    game->Step();
    EXPECT_EQ(PanelCoins::Instance(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(PanelCoins::Instance(), first);
    second->gameObject()->SetActive(true);
    EXPECT_EQ(PanelCoins::Instance(), second);
    EXPECT_EQ(PanelHints::Instance(), nullptr);
}

}  // namespace
