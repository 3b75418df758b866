/*
 * Plays the ball machine inside the running game and checks what a roll does to the wallet. The
 * fixture seeds the shared random generator and opens the machine's scene; the tests then step
 * frames until the machine reports a payment and compare the change in coins and hints with the
 * table entry of the index it drew. One test runs a full roll and its doubling under prize types 0
 * and 1, the other interrupts draws. Both check that input is released again.
 */
#include "engine/core/Random.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "rewards/gacha/GachaBallController.h"
#include "rewards/gacha/GachaPrizes.h"
#include "tests/rewards/prizes/RewardsGame.h"

using Dorvel::SecurePrefs;
using Water::Wallet;
using Water::Rewards::GachaBallController;
using Water::Rewards::GachaPrizes;

namespace {

class BallMachine : public RewardsTesting::RewardsGame {
protected:
    GachaBallController* OpenMachine(std::uint64_t seed) {
        // Seeded before the scene opens, so that draws taken from this generator repeat from run
        // to run.
        Engine::Random::Shared().SetSeed(seed);
        auto* machine = Open<GachaBallController>(GachaBallController::kSceneName);
        // Waits up to 120 frames for the roll button to be active and grown to nearly full scale.
        // The wait's outcome is not returned, and a null machine is left for the caller to assert.
        if (machine) StepUntil([&] { return Shown(machine->buttonGet) && machine->buttonGet->transform()->localScale().x > 0.99f; }, 120);
        return machine;
    }
};

// A roll pays the drawn entry of the active table; with double-up on, a watched video pays it again.
TEST_F(BallMachine, ARollPaysItsEntryAndAWatchedDoubleUpPaysTwice) {
    Boot();
    for (int prizeType : {0, 1}) {
        SCOPED_TRACE(prizeType);
        Dorvel::RemoteVars::ForceSet("free_prize", "prize_type", std::int32_t{prizeType});
        Dorvel::RemoteVars::ForceSet("ads", "double_up", std::int32_t{1});
        GachaBallController* machine = OpenMachine(9 + prizeType);
        ASSERT_NE(machine, nullptr);
        // Taken again in each pass, because the wallet keeps what the earlier pass paid.
        const std::int64_t coins = Wallet::Coins(), hints = Wallet::Hints();
        Click(machine->buttonGet);
        EXPECT_TRUE(InputBlocked());
        ASSERT_TRUE(StepUntil([&] { return machine->hasPaid(); }, 60 * 5));
        EXPECT_FALSE(InputBlocked());
        const auto prize = GachaPrizes::BallPrize(machine->drawnIndex(), prizeType);
        EXPECT_EQ(Wallet::Coins() - coins, prize.coins);
        EXPECT_EQ(Wallet::Hints() - hints, prize.hints);
        // Payment comes before the end of the spin, so the double-up button is clicked after this
        // second wait.
        ASSERT_TRUE(StepUntil([&] { return !machine->isSpinning; }, 60 * 4));
        Click(machine->buttonDoubleUp);
        game->Step(60 * 3);
        EXPECT_EQ(Wallet::Coins() - coins, 2 * prize.coins);
        EXPECT_EQ(Wallet::Hints() - hints, 2 * prize.hints);
        EXPECT_TRUE(Shown(machine->buttonRollAgain));
        Escape();
        // The old machine must be gone before the next pass: Open returns at once when an instance
        // exists, and would hand back this one.
        ASSERT_TRUE(StepUntil([] { return GachaBallController::Instance() == nullptr; }, 60));
        EXPECT_FALSE(InputBlocked());
    }
    // One watched double-up in each of the two passes gives 2.
    EXPECT_EQ(SecurePrefs::GetLong("tracker_gacha_again_watch"), 2);
}

// A second draw while one runs stops the first, which pays nothing; a machine taken away mid-draw
// pays nothing and gives the input back.
TEST_F(BallMachine, ADrawCutShortPaysNothingAndReleasesTheInput) {
    Boot();
    GachaBallController* machine = OpenMachine(2);
    ASSERT_NE(machine, nullptr);
    const std::int64_t coins = Wallet::Coins(), hints = Wallet::Hints();
    // Called directly rather than through the button, since the running draw blocks input and the
    // second call has to come during it.
    machine->GetGacha();
    game->Step(20);
    ASSERT_TRUE(machine->isDrawing());
    machine->GetGacha();
    ASSERT_TRUE(StepUntil([&] { return machine->hasPaid(); }, 60 * 5));
    const auto prize = GachaPrizes::BallPrize(machine->drawnIndex(), 0);
    EXPECT_EQ(Wallet::Coins() - coins, prize.coins) << "one prize for two draws";
    EXPECT_EQ(Wallet::Hints() - hints, prize.hints);
    EXPECT_FALSE(InputBlocked());

    ASSERT_TRUE(StepUntil([&] { return !machine->isSpinning; }, 60 * 4));
    // One sum is enough here, as a late payment in either currency would raise it.
    const std::int64_t after = Wallet::Coins() + Wallet::Hints();
    machine->GetGacha();
    game->Step(20);
    ASSERT_TRUE(InputBlocked());
    Engine::SceneManager::UnloadSceneAsync(GachaBallController::kSceneName);
    ASSERT_TRUE(StepUntil([] { return GachaBallController::Instance() == nullptr; }, 30));
    // Three seconds' worth of frames give a draw that outlived its scene time to pay.
    game->Step(60 * 3);
    EXPECT_EQ(Wallet::Coins() + Wallet::Hints(), after);
    EXPECT_FALSE(InputBlocked());
}

}  // namespace
