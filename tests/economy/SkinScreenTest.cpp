#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/screens/CosmeticController.h"
#include "economy/screens/CosmeticTile.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/water/Glass.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::CosmeticController;
using Water::CosmeticTile;
using Water::Cosmetics;

bool ScreenShown() {
    return CosmeticController::Instance() && FadeIdle() &&
           Engine::SceneManager::IsSceneLoaded(CosmeticController::kSceneName);
}

struct SkinRun : HomeAfterFirstWin {
    SkinRun() : HomeAfterFirstWin("skins") {}
    void Open() {
        ASSERT_TRUE(StepUntil(game(), HomeShown, 600));
        Click(game(), Water::MainController::Instance()->buttonCosmetic->gameObject());
        ASSERT_TRUE(StepUntil(game(), ScreenShown, 200));
    }
    void SetCoins(std::int64_t coins) { Water::Wallet::AddCoins(coins - Water::Wallet::Coins(), "test"); }
    // The tile of the first glass that is sold for coins only and not owned yet.
    CosmeticTile* SaleGlass() {
        for (CosmeticTile* tile : CosmeticController::Instance()->glassItems) {
            const auto& g = Cosmetics::GetGlass(tile->id);
            if (g.price > 0 && !g.isRewardedVideo && !tile->isDailyReward && !tile->isBonusLevel && !tile->isChestReward &&
                !Cosmetics::HasItem(Cosmetics::Type::Glass, tile->id))
                return tile;
        }
        return nullptr;
    }
};

// The glass page shown and the tile tapped; the tile may sit below the page's scroll view.
void Tap(SkinRun& run, CosmeticTile* tile) {
    CosmeticController::Instance()->tabGroup->OpenTab(1);
    run.game().Step();
    tile->OnClick();
    run.game().Step();
}

// With enough coins a tap charges the tunable price the tile shows, equips the glass, and the level
// played next wears it; Escape closes the screen.
TEST(SkinScreen, BuyingChargesTheShownTunablePriceAndTheLevelWearsTheGlass) {
    SkinRun run;
    run.Open();
    CosmeticTile* tile = run.SaleGlass();
    ASSERT_NE(tile, nullptr);
    std::string id = tile->id;
    // The tunable differs from the catalogue figure: the tile must show what is charged.
    Dorvel::RemoteVars::ForceSet<int>("cosmetic_glass", CosmeticTile::ShortId(id), 4321);
    run.SetCoins(6000);
    CosmeticController::Instance()->ResetStates();
    EXPECT_EQ(tile->textPrice->text(), "4321");
    EXPECT_EQ(tile->state(), CosmeticTile::State::Locked);

    Tap(run, tile);
    EXPECT_EQ(Water::Wallet::Coins(), 6000 - 4321);
    EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Glass, id));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, id);
    EXPECT_EQ(tile->state(), CosmeticTile::State::Equipped);

    PressBack(run.game());
    ASSERT_TRUE(StepUntil(run.game(), [] { return !Engine::SceneManager::IsSceneLoaded("Cosmetic") && FadeIdle(); }, 200));
    ASSERT_TRUE(StepUntil(run.game(), HomeShown, 200));
    Click(run.game(), Water::MainController::Instance()->buttonPlay->gameObject());
    ASSERT_TRUE(StepUntil(run.game(), LevelReady, 600));
    auto glasses = Engine::FindObjectsOfType<Water::Items::Glass>();
    ASSERT_FALSE(glasses.empty());
    auto expected = Cosmetics::GetGlass(id).LoadGlassSprite();
    for (Water::Items::Glass* glass : glasses) {
        if (glass->glass && !glass->data.disableTheme) {
            EXPECT_EQ(glass->glass->sprite(), expected);
        }
    }
}

// Too few coins never charges: the shop is asked for and the glass stays locked.
TEST(SkinScreen, TooFewCoinsOpensTheShopAndChargesNothing) {
    SkinRun run;
    run.Open();
    int shopRequests = 0;
    auto original = CosmeticTile::openShop;
    CosmeticTile::openShop = [&] { ++shopRequests; };
    CosmeticTile* tile = run.SaleGlass();
    ASSERT_NE(tile, nullptr);
    run.SetCoins(Cosmetics::GetGlass(tile->id).GetPrice() - 1);
    std::int64_t before = Water::Wallet::Coins();
    Tap(run, tile);
    CosmeticTile::openShop = original;
    EXPECT_EQ(shopRequests, 1);
    EXPECT_EQ(Water::Wallet::Coins(), before);
    EXPECT_FALSE(Cosmetics::HasItem(Cosmetics::Type::Glass, tile->id));
    EXPECT_EQ(tile->state(), CosmeticTile::State::Locked);
}

// Each page leads with the kind's default skin, then the video skins, then the dearest down, keeping
// catalogue order among equal prices.
TEST(SkinScreen, PageOrderDefaultThenVideoThenPriceDescending) {
    Cosmetics::Init();
    for (auto kind : {Cosmetics::Type::Water, Cosmetics::Type::Glass, Cosmetics::Type::Pencil, Cosmetics::Type::Ink}) {
        auto ids = CosmeticController::SortedIds(kind);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids[0], Cosmetics::TypeToString(kind) + "-01");
        bool pastVideo = false;
        long long lastPrice = 1LL << 40;
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const auto* item = Cosmetics::Find(kind, ids[i]);
            if (item->isRewardedVideo) {
                EXPECT_FALSE(pastVideo) << ids[i];
                continue;
            }
            pastVideo = true;
            EXPECT_LE(item->price, lastPrice) << ids[i];
            lastPrice = item->price;
        }
    }
}

TEST(SkinScreen, CountdownKeepsWholeDays) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{-5, "00:00:00"}, {0, "00:00:00"}, {59, "00:00:59"}, {86399, "23:59:59"},
                 {86400, "1d 00:00:00"}, {3 * 86400 + 3661, "3d 01:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(CosmeticTile::FormatCountdown(c.seconds), c.text) << c.seconds;
}

}  // namespace
