/*
 * Boots the headless game for each test and checks when the ad rules let a banner, an interstitial
 * or an app-open ad through. The tests set the inputs that the rules read, namely hooks, forced
 * remote values, stored times and flags, then call the AppController entry point and look at the
 * outcome. Interstitials and app-open ads are counted in the call log of the mediation, while the
 * banner is asked for its visibility. The rules object is shared by the whole process, so inputs
 * have to be in place before the call that reads them.
 */
#include <string>

#include "engine/config/Settings.h"
#include "engine/core/Time.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "shell/AppController.h"
#include "tests/monetisation/AdsFixture.h"

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using Water::AppController;

namespace {

class AdRulesTest : public Testing::AdsTest {
protected:
    // Counts log entries that equal "Show " plus the unit id exactly, so loads and other units
    // don't count. The count is a running total, not the number since the last request.
    int Displayed(const char* unitSetting) {
        std::string unit = Engine::Settings::Active().Get(unitSetting);
        int n = 0;
        for (auto& call : Engine::AdMediation::Get().calls())
            if (call == "Show " + unit) ++n;
        return n;
    }
};

TEST_F(AdRulesTest, TheBannerFollowsTheMinimumLevelAndTheNewMenu) {
    Boot();
    struct Case {
        int minLevel;
        bool newMenu, level4Unlocked;
        std::int64_t levels;
        int starsOfLevel4;
        bool shown;
    };
    // Rows two and three differ only in the stars of level 4: with a minimum of 5 the banner needs
    // the level before it to have stars. Row four has those stars but just 3 levels, so it stays
    // hidden.
    const Case cases[] = {
        {0, false, true, 200, 0, true},  {5, false, true, 200, 2, true}, {5, false, true, 200, 0, false},
        {5, false, true, 3, 2, false},   {1, false, true, 200, 0, true}, {0, true, false, 200, 0, false},
    };
    auto& rules = Qel::AdPlacementRules::Instance();
    for (const Case& c : cases) {
        // The hooks capture the row by reference and are replaced on each pass, before the update
        // that calls them.
        rules.hooks.isNewMenuActive = [&] { return c.newMenu; };
        rules.hooks.isLevelUnlocked = [&](std::int64_t) { return c.level4Unlocked; };
        rules.hooks.mainLevelCount = [&] { return c.levels; };
        rules.hooks.mainLevelStars = [&](std::int64_t level) { return level == 4 ? c.starsOfLevel4 : 0; };
        RemoteVars::ForceSet("min_banner_level", std::int32_t{c.minLevel});
        AppController::UpdateBannerVisibility();
        EXPECT_EQ(ads().isBannerAdVisible(), c.shown) << "min " << c.minLevel << " new menu " << c.newMenu << " levels " << c.levels
                                                      << " stars of 4: " << c.starsOfLevel4;
    }
    // The captured row no longer exists after the loop, and the game still runs its teardown, so
    // no hook may stay behind.
    rules.hooks = {};
}

// A request within the rewarded delay, or within the cooldown after an app-open request, shows nothing;
// past both it goes to the pacing.
TEST_F(AdRulesTest, InterstitialsWaitAfterARewardedVideoAndAfterAnAppOpenRequest) {
    Boot();
    // An interstitial has to be loaded first; otherwise a count of 0 would prove nothing about the
    // waiting rules.
    ASSERT_TRUE(StepUntil([&] { return ads().IsInterstitialAdAvailable(); }, 300));
    ads().interstitialMethod = Qel::InterstitialMethod::Counter;
    auto& rules = Qel::AdPlacementRules::Instance();
    auto request = [&] {
        host().interstitialAdCounter = -1;  // the pacing lets the next request through
        AppController::ShowInterstitialAd({"10001", "test"}, "test", "max", "ba");
    };
    // No frame is stepped between the requests, so one reading of the time serves all three: 20
    // seconds ago falls within the rewarded delay, 31 seconds ago is past it.
    float now = static_cast<float>(Engine::Time::time());
    rules.lastRewardedAdWatched = now - 20;
    request();
    EXPECT_EQ(Displayed("maxInterstitialUnitId"), 0);
    // Ten seconds ago, in ticks. With the rewarded delay over, this stored time alone holds back
    // the second request; setting it to 0 then releases the third.
    SecurePrefs::SetLong("inter_open_last_shown_utc", Dorvel::UtcClock::NowTicks() - 10 * Dorvel::UtcClock::kTicksPerSecond);
    rules.lastRewardedAdWatched = now - 31;
    request();
    EXPECT_EQ(Displayed("maxInterstitialUnitId"), 0);
    SecurePrefs::SetLong("inter_open_last_shown_utc", 0);
    request();
    EXPECT_EQ(Displayed("maxInterstitialUnitId"), 1);
}

// With app-open ads at launch, a first raise without an ad ready tries again at the next; the app-open
// unit is loaded by the first refresh and its ad shows on its own, without an interstitial before it.
TEST_F(AdRulesTest, TheColdStartAppOpenAdWaitsForItsUnitAndShowsIt) {
    Boot();
    RemoteVars::ForceSet("ads_InterOpen_ColdStart", std::int32_t{1});
    auto& rules = Qel::AdPlacementRules::Instance();
    rules.hasShownInterOpenAdAtLaunch = false;
    Engine::AdMediation::Get().SetOutcome(Engine::AdOutcome::Watch);
    // Runs only while no app-open ad is loaded. The failed raise must leave the launch flag false,
    // or the later call would not try again.
    if (!ads().IsInterOpenAdAvailable()) {
        AppController::OnSDKInitialized();
        EXPECT_FALSE(rules.hasShownInterOpenAdAtLaunch);
    }
    ASSERT_TRUE(StepUntil([&] { return ads().IsInterOpenAdAvailable(); }, 300)) << "the first refresh loads the app-open unit";
    AppController::OnSDKInitialized();
    EXPECT_TRUE(rules.hasShownInterOpenAdAtLaunch);
    // Suppression lasts from the raise until the ad has closed.
    EXPECT_TRUE(rules.isInterOpenAdSuppressed);
    ASSERT_TRUE(StepUntil([&] { return host().IsWatchingAd; }, 60 * 4));
    EXPECT_EQ(Displayed("maxAppOpenUnitId"), 1);
    EXPECT_EQ(Displayed("maxInterstitialUnitId"), 0);
    ASSERT_TRUE(StepUntil([&] { return !host().IsWatchingAd; }, 120));
    EXPECT_FALSE(rules.isInterOpenAdSuppressed);
    EXPECT_TRUE(ads().IsInAdGracePeriod());
    EXPECT_GT(SecurePrefs::GetLong("inter_open_last_shown_utc"), 0);
    ASSERT_TRUE(StepUntil([&] { return ads().IsInterOpenAdAvailable(); }, 120)) << "loaded again after it closed";
}

}  // namespace
