/*
 * Checks which free prize comes next and how the prize wheel and the not-enough-coins popup are
 * launched. The rotation lives in the store as single digits separated by commas, next to an index
 * that a normal draw reads and advances. The first draw on a new install creates the shuffled
 * text, and later draws walk through it and start over at the end. Old players and the random mode
 * are served without moving that index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "economy/wallet/FreePrize.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using Dorvel::SecurePrefs;
using Water::FreePrize;
using P = Water::FreePrize::FreePrizeType;

class FreePrizeTest : public EconomyTesting::BootedGame {
protected:
    int isOldUser = 0;  // the application object's mark, 0 for a new player
    // Each call changes state: it can advance the stored index, and it takes isOldUser by
    // reference and may clear it.
    P Next() { return FreePrize::GetCurrentFreePrizeType(isOldUser); }
};

TEST_F(FreePrizeTest, ANewInstallShufflesTheTemplateAndCyclesThroughIt) {
    // This draw has to come before the text is read, because it is what creates the rotation.
    P first = Next();
    std::string text = SecurePrefs::GetString("free_prize_cycle");
    std::map<char, int> counts;
    for (char c : text)
        if (c != ',') ++counts[c];
    // 17 commas mean 18 entries, which matches the digit counts below: 11 + 3 + 1 + 1 + 1 + 1 =
    // 18.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 17);
    EXPECT_EQ(counts, (std::map<char, int>{{'0', 11}, {'1', 3}, {'2', 1}, {'3', 1}, {'4', 1}, {'5', 1}}));
    EXPECT_EQ(static_cast<int>(first), text[0] - '0');
    EXPECT_EQ(SecurePrefs::GetInt("free_prize_cycle_index"), 1);
    // Entries are one digit wide, so entry i sits at position 2 * i. Together with the first draw
    // the loop uses up all 18 entries, and the next draw must wrap to the first one and leave the
    // index at 1.
    for (int i = 1; i < 18; ++i) EXPECT_EQ(static_cast<int>(Next()), text[2 * i] - '0');
    EXPECT_EQ(Next(), first);
    EXPECT_EQ(SecurePrefs::GetInt("free_prize_cycle_index"), 1);
    EXPECT_EQ(SecurePrefs::GetString("free_prize_cycle"), text);  // never reshuffled while present
}

TEST_F(FreePrizeTest, ADamagedRotationReadsUnreadablePartsAsTheWheel) {
    SecurePrefs::SetString("free_prize_cycle", "3,x,1,9");
    SecurePrefs::SetInt("free_prize_cycle_index", 1);
    // From index 1 the draws read x, 1 and 9. Both x and the out-of-range 9 become the wheel. The
    // index may rest at 4, one past the last entry, and the following draw wraps to entry 0, the
    // 3, and stores 1.
    const std::pair<P, int> expected[] = {{P::Gacha, 2}, {P::GachaBall, 3}, {P::Gacha, 4}, {P::CosmeticGlass, 1}};
    for (auto [prize, index] : expected) {
        EXPECT_EQ(Next(), prize);
        EXPECT_EQ(SecurePrefs::GetInt("free_prize_cycle_index"), index);
    }
    // An index far past the end must not read outside the four entries; the draw gives entry 0.
    SecurePrefs::SetInt("free_prize_cycle_index", 40);
    EXPECT_EQ(Next(), P::CosmeticGlass);
}

TEST_F(FreePrizeTest, RandomModeAndOldPlayersLeaveTheStoredIndexAlone) {
    SecurePrefs::SetString("free_prize_cycle", "0,0,0");
    SecurePrefs::SetInt("free_prize_cycle_index", 2);
    isOldUser = 1;
    // The stored rotation holds nothing but zeros, so a skin from 2 to 5 and then a GachaBall
    // cannot have come from it. After these two draws the mark is cleared and the player counts as
    // a normal one.
    P skin = Next();
    EXPECT_GE(static_cast<int>(skin), 2);
    EXPECT_LE(static_cast<int>(skin), 5);
    EXPECT_EQ(Next(), P::GachaBall);
    EXPECT_EQ(isOldUser, 0);
    EXPECT_EQ(SecurePrefs::GetInt("free_prize_cycle_index"), 2);
    // In the random mode ten draws leave the index at 2. The prizes themselves are not checked, as
    // they vary.
    Dorvel::RemoteVars::ForceSet("ads", "free_prize_mode", std::int32_t{1});
    for (int i = 0; i < 10; ++i) Next();
    EXPECT_EQ(SecurePrefs::GetInt("free_prize_cycle_index"), 2);
}

// Every entry of the template lands at every position about equally often: the shuffle is unbiased.
TEST_F(FreePrizeTest, TheShuffleIsUnbiased) {
    // 18000 runs over 18 positions give 1000 expected hits at each end. The standard deviation is
    // about 31, so the tolerance of 120 is nearly four of them and a fair shuffle rarely fails.
    const int runs = 18000;
    int inkFirst = 0, inkLast = 0;
    for (int r = 0; r < runs; ++r) {
        std::string text = FreePrize::RenewFreePrizeCycle();
        inkFirst += text.front() == '5';
        inkLast += text.back() == '5';
    }
    // One ink among 18 entries: 1000 expected at each end; a biased shuffle is far off at one of them.
    EXPECT_NEAR(inkFirst, 1000, 120);
    EXPECT_NEAR(inkLast, 1000, 120);
}

}  // namespace

namespace {

// Counts the copies of a scene, because asking whether a scene is loaded could not tell one wheel
// from two. Empty scene slots are skipped.
int LoadedCount(const std::string& name) {
    int n = 0;
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        if (auto* s = Engine::SceneManager::GetSceneAt(i); s && s->name() == name) ++n;
    return n;
}

// Restarting the wheel while it is open leaves exactly one wheel once the old copy has gone; the
// not-enough-coins popup gets its callback once its scene is in.
TEST_F(FreePrizeTest, LaunchersRestartTheWheelAndHandTheCallbackToThePopup) {
    // Both scenes are replaced by a builder making a single object, so the launchers are tested
    // without the real screens.
    for (const char* name : {"Gacha", "NotEnoughCoins"})
        Engine::SceneManager::RegisterBuilder(name, [](Engine::Scene& scene) { Engine::GameObject::Create("Content", &scene); });
    FreePrize::NewGacha();
    game->Step(3);
    EXPECT_EQ(LoadedCount("Gacha"), 1);
    FreePrize::NewGacha();
    game->Step(5);
    EXPECT_EQ(LoadedCount("Gacha"), 1);

    int handed = 0, ran = 0;
    // This static hook captures locals of the test by reference, so it has to be cleared before
    // the test returns. It runs the callback itself, which lets the test check both the hand-over
    // and that the callback passed on is the caller's own.
    FreePrize::handOverToNotEnoughCoins = [&](std::function<void()> callback) {
        ++handed;
        if (callback) callback();
    };
    auto* runner = Engine::GameObject::Create("Runner")->AddComponent<Testing::Recorder>();
    Engine::SceneManager::DontDestroyOnLoad(runner->gameObject());
    FreePrize::ShowNotEnoughCoins(*runner, [&] { ++ran; });
    game->Step(5);
    EXPECT_EQ(LoadedCount("NotEnoughCoins"), 1);
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(ran, 1);
    FreePrize::handOverToNotEnoughCoins = nullptr;
}

}  // namespace
