#include <cmath>

#include "engine/core/Random.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/gacha/GachaPrizes.h"
#include "tests/rewards/prizes/RewardsGame.h"

using Dorvel::SecurePrefs;
using Water::Wallet;
using Water::Rewards::GachaController;
using Water::Rewards::GachaPrizes;

namespace {

class PrizeWheel : public RewardsTesting::RewardsGame {
protected:
    GachaController* OpenWheel(std::uint64_t seed) {
        Engine::Random::Shared().SetSeed(seed);
        return Open<GachaController>(GachaController::kSceneName);
    }
    // Spins and waits, frame by frame, until the prize is paid and every button is up.
    void SpinToTheEnd(GachaController* wheel) {
        Click(wheel->buttonSpin);
        EXPECT_TRUE(InputBlocked());
        ASSERT_TRUE(StepUntil([&] { return wheel->hasPaid(); }, 60 * 9));
        EXPECT_FALSE(InputBlocked());
        ASSERT_TRUE(StepUntil([&] { return !wheel->isSpinning; }, 60 * 4));
    }
    static float ClockwiseTurn(GachaController* wheel) { return -wheel->wheel->transform()->localRotation(); }
};

// Later spins: for each seed the wheel stops where its prize sector sits under the pointer and pays
// that sector's entry of the active table; the same seed gives the same spin.
TEST_F(PrizeWheel, ASpinPaysTheSectorItStopsOn) {
    Boot();
    SecurePrefs::SetBool("free_prize_tutorial", true);
    struct Case {
        std::uint64_t seed;
        int prizeType;
    };
    int sectorOfSeed3 = -1;
    for (Case c : {Case{3, 0}, Case{11, 0}, Case{3, 0}, Case{5, 1}}) {
        SCOPED_TRACE(c.seed);
        Dorvel::RemoteVars::ForceSet("free_prize", "prize_type", std::int32_t{c.prizeType});
        GachaController* wheel = OpenWheel(c.seed);
        ASSERT_NE(wheel, nullptr);
        const std::int64_t coins = Wallet::Coins(), hints = Wallet::Hints();
        SpinToTheEnd(wheel);
        const int sector = GachaPrizes::SectorAt(ClockwiseTurn(wheel));
        EXPECT_EQ(sector, wheel->sector());
        const auto prize = GachaPrizes::WheelPrize(sector, c.prizeType);
        EXPECT_EQ(Wallet::Coins() - coins, prize.coins);
        EXPECT_EQ(Wallet::Hints() - hints, prize.hints);
        if (c.seed == 3 && sectorOfSeed3 >= 0) {
            EXPECT_EQ(sector, sectorOfSeed3);
        }
        if (c.seed == 3) sectorOfSeed3 = sector;
        EXPECT_TRUE(Shown(wheel->buttonSpinAgain));
        EXPECT_TRUE(Shown(wheel->buttonSkip));
        Click(wheel->buttonSkip);
        ASSERT_TRUE(StepUntil([] { return GachaController::Instance() == nullptr; }, 30));
    }
}

// The first spin ever (a fresh save, prize index 2) rests 110 to 140 degrees anticlockwise and pays
// 50 coins; it marks the tutorial done, and the back key waits for the skip button.
TEST_F(PrizeWheel, TheFirstSpinEverLandsOnTheTutorialPrize) {
    Boot();
    ASSERT_FALSE(SecurePrefs::GetBool("free_prize_tutorial"));
    GachaController* wheel = OpenWheel(1);
    ASSERT_NE(wheel, nullptr);
    Escape();
    EXPECT_NE(GachaController::Instance(), nullptr) << "the back key waits for the skip button";
    const std::int64_t coins = Wallet::Coins();
    SpinToTheEnd(wheel);
    float rest = std::fmod(wheel->wheel->transform()->localRotation(), 360.0f);
    if (rest < 0) rest += 360.0f;
    EXPECT_GE(rest, 110.0f);
    EXPECT_LE(rest, 140.0f);
    EXPECT_EQ(wheel->sector(), 2);
    EXPECT_EQ(Wallet::Coins() - coins, 50);
    EXPECT_TRUE(SecurePrefs::GetBool("free_prize_tutorial"));
    Escape();
    EXPECT_TRUE(StepUntil([] { return GachaController::Instance() == nullptr; }, 30));
}

// With double-up on, a watched video pays the prize once more and then offers another spin; a video
// closed early pays nothing and keeps the double-up button. The other spin's video reopens the wheel.
TEST_F(PrizeWheel, DoubleUpPaysTwiceOnlyForAWatchedVideo) {
    for (const char* outcome : {"watch", "decline"}) {
        SCOPED_TRACE(outcome);
        game.reset();
        Boot(outcome);
        SecurePrefs::SetBool("free_prize_tutorial", true);
        Dorvel::RemoteVars::ForceSet("ads", "double_up", std::int32_t{1});
        GachaController* wheel = OpenWheel(4);
        ASSERT_NE(wheel, nullptr);
        const std::int64_t coins = Wallet::Coins(), hints = Wallet::Hints();
        SpinToTheEnd(wheel);
        const std::int64_t paidCoins = Wallet::Coins() - coins, paidHints = Wallet::Hints() - hints;
        ASSERT_GT(paidCoins + paidHints, 0);
        ASSERT_TRUE(Shown(wheel->buttonDoubleUp));
        EXPECT_FALSE(Shown(wheel->buttonSpinAgain));
        Click(wheel->buttonDoubleUp);
        game->Step(60 * 3);  // the video placeholder runs its second and closes
        const bool watched = std::string(outcome) == "watch";
        EXPECT_EQ(Wallet::Coins() - coins, paidCoins * (watched ? 2 : 1));
        EXPECT_EQ(Wallet::Hints() - hints, paidHints * (watched ? 2 : 1));
        EXPECT_EQ(SecurePrefs::GetLong("tracker_spinwheel_again_push"), 1);
        EXPECT_EQ(SecurePrefs::GetLong("tracker_spinwheel_again_watch"), watched ? 1 : 0);
        EXPECT_EQ(Shown(wheel->buttonDoubleUp), !watched);
        if (!watched) continue;
        ASSERT_TRUE(StepUntil([&] { return Shown(wheel->buttonSpinAgain); }, 30));
        Click(wheel->buttonSpinAgain);
        ASSERT_TRUE(StepUntil([&] { return GachaController::Instance() && GachaController::Instance() != wheel; }, 60 * 4));
        EXPECT_EQ(SecurePrefs::GetLong("tracker_spinwheel_again_watch"), 2);
        game->Step(5);
        EXPECT_EQ(Engine::SceneManager::sceneCount(), 3) << "Main, the level and one wheel";
        EXPECT_FALSE(GachaController::Instance()->hasPaid());
    }
}

}  // namespace
