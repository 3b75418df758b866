/*
 * Drives rewarded and interstitial ads through the app controller in a running game and counts
 * what comes out. The rewarded suite makes one request per scripted outcome and compares payments,
 * answers, message boxes and a stored counter with a table row. The interstitial suite counts
 * displayed ads through a mediation event and looks for the placeholder object in the scene. Tests
 * boot the game first and step it until an ad is available, except for the outcome in which none
 * will be.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/services/AdPlaceholder.h"
#include "engine/core/Runtime.h"
#include "foundation/prefs/SecurePrefs.h"
#include "shell/AppController.h"
#include "tests/monetisation/AdsFixture.h"

using Engine::AdOutcome;
using Water::AppController;

namespace {

struct RewardedCase {
    AdOutcome outcome;
    int paid;           // reward callbacks run
    bool answer;        // the one answer
    int messageBoxes;   // "video unavailable" boxes shown
};

class RewardedAdTest : public Testing::AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

// Whatever order the notices come in, a request is paid at most once and answered exactly once.
TEST_P(RewardedAdTest, PaysAtMostOnceAndAnswersOnce) {
    const RewardedCase c = GetParam();
    Boot(c.outcome);
    // With no ad to wait for, the Unavailable case runs a fixed 120 steps instead of waiting for a
    // condition.
    if (c.outcome != AdOutcome::Unavailable) ASSERT_TRUE(StepUntil([&] { return ads().IsRewardedAdAvailable(); }, 300));
    else game->Step(120);
    // The counter lives in the stored preferences and may not start at zero, so the test compares
    // the difference.
    std::int64_t noAds = Dorvel::SecurePrefs::GetLong("tracker_click_no_ads");
    int paid = 0;
    std::vector<bool> answers;
    AppController::ShowRewardedAd(
        [&]() -> std::optional<Qel::AdProduct> {
            ++paid;
            // No product is handed back; the callback only counts that it was asked to pay.
            return std::nullopt;
        },
        {"10001", "test_reward", "coin", 25}, "test", "test_max", "test_ba", std::nullopt, std::nullopt,
        [&](bool rewarded) { answers.push_back(rewarded); });
    // The result is not checked here: if the wait times out, the check for exactly one answer
    // fails below.
    StepUntil([&] { return !answers.empty(); }, 240);
    game->Step(90);  // anything late (a second notice, a stray answer) would arrive by now
    EXPECT_EQ(paid, c.paid);
    // This has to stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front(), c.answer);
    EXPECT_EQ(Qel::AdMessages::shownCount(), c.messageBoxes);
    // Only an unavailable ad raises the counter, by one; an ad that fails or is declined leaves it
    // alone.
    EXPECT_EQ(Dorvel::SecurePrefs::GetLong("tracker_click_no_ads") - noAds, c.outcome == AdOutcome::Unavailable ? 1 : 0);
    EXPECT_FALSE(host().IsWatchingAd);
    EXPECT_FALSE(ads().isRewardedRequestPending());
}

// DoubleReward and ClosedFirst expect the same numbers as a plain Watch: one payment and one true
// answer. The lambda names each test after its outcome, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedAdTest,
                         ::testing::Values(RewardedCase{AdOutcome::Watch, 1, true, 0}, RewardedCase{AdOutcome::DoubleReward, 1, true, 0},
                                           RewardedCase{AdOutcome::ClosedFirst, 1, true, 0}, RewardedCase{AdOutcome::Decline, 0, false, 0},
                                           RewardedCase{AdOutcome::Fail, 0, false, 0}, RewardedCase{AdOutcome::Unavailable, 0, false, 1}),
                         [](const auto& info) { return std::string(Engine::AdOutcomeName(info.param.outcome)); });

class InterstitialTest : public Testing::AdsTest {
protected:
    int displayed = 0;
    // Call it once for each booted game, as two listeners on the same mediation would count an ad
    // twice. The unit check leaves out ads of other units.
    void Count() {
        Engine::AdMediation::Get().onInterstitialDisplayed.AddListener([this](const std::string& unit, const Engine::AdMediation::AdInfo&) {
            if (unit == Engine::Settings::Active().Get("maxInterstitialUnitId")) ++displayed;
        });
    }
    void Request() { AppController::ShowInterstitialAd({"10001", "level_end"}, "level", "max_level", "ba_level"); }
};

TEST_F(InterstitialTest, ThreeRequestsInsideThePacingWindowShowOneAd) {
    for (auto method : {Qel::InterstitialMethod::Counter, Qel::InterstitialMethod::Timer}) {
        Boot();
        ASSERT_TRUE(StepUntil([&] { return ads().IsInterstitialAdAvailable(); }, 300));
        Count();
        ads().interstitialMethod = method;
        host().interstitialAdLastShown = -1000;  // the timer's first window has long passed
        // The requests come five steps apart, so only the first may lead to an ad, whichever
        // pacing method is set.
        for (int i = 0; i < 3; ++i) {
            Request();
            game->Step(5);
        }
        StepUntil([&] { return !Engine::AdMediation::Get().IsShowing(); }, 120);
        game->Step(10);
        EXPECT_EQ(displayed, 1) << (method == Qel::InterstitialMethod::Counter ? "counter" : "timer");
        EXPECT_FALSE(host().IsWatchingAd);
        // The counter belongs to the fixture and outlives the game, so it is cleared before the
        // second method's turn.
        displayed = 0;
        game.reset();
    }
}

// The shown ad is a real placeholder over the game: it blocks the pointer with its own top canvas, counts
// down, then closes and lets the game's sound play again.
TEST_F(InterstitialTest, TheAdIsAPlaceholderAboveTheGameUntilItCloses) {
    Boot();
    ASSERT_TRUE(StepUntil([&] { return ads().IsInterstitialAdAvailable(); }, 300));
    ads().interstitialMethod = Qel::InterstitialMethod::Counter;
    host().interstitialAdCounter = -1;  // the next request shows
    Request();
    game->Step(2);
    auto* placeholder = Engine::Runtime::Current()->FindObjectOfType<Engine::AdPlaceholder>();
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(host().IsWatchingAd);
    EXPECT_GT(placeholder->remaining(), 0);
    EXPECT_FALSE(placeholder->closeShown());
    // The object is looked up afresh on each step, because a kept pointer would dangle once the
    // placeholder is destroyed.
    StepUntil([&] { return !Engine::Runtime::Current()->FindObjectOfType<Engine::AdPlaceholder>(); }, 120);
    game->Step(3);
    EXPECT_FALSE(Engine::Runtime::Current()->FindObjectOfType<Engine::AdPlaceholder>());
    EXPECT_FALSE(host().IsWatchingAd);
}

}  // namespace
