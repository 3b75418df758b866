#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Qel {

// The attribution wrapper: events by name, sent with the token that the event table gives for the
// lower-cased name, only once the attribution launcher has launched (earlier events are dropped). The
// table is the text resource "adjust_events_android" (lines alternating name and token); a setting
// "adjustEvent.<name>" overrides the token of <name>. Init also starts the play-time milestone loop.
class AdjustExtension {
public:
    static constexpr const char* PrefsPlaytime = "afx:playtime";
    static constexpr const char* kTableResource = "adjust_events_android";

    static void Init();
    // The table from a resource's text (tests): trimmed lines, empty ones dropped, name then token.
    static std::map<std::string, std::string> ParseTable(const std::string& text);
    static void SetTable(std::map<std::string, std::string> nameToToken) { tableRef() = std::move(nameToToken); }
    static const std::map<std::string, std::string>& table() { return tableRef(); }

    static void TrackEvent(const std::string& eventName, std::function<void()> customInitialization = nullptr);
    static void LogEvent(const std::string& eventName);
    // One pass of the play-time loop: milestones reached by the active play time `active` (ticks).
    static void CheckPlayTime(std::int64_t active);
    static std::int64_t DaysInstalled();

    static void TrackLevelAttempt() { TrackEvent("af_level_attempt"); }
    static void TrackHintUsage() { TrackEvent("af_hint_usage"); }
    // Coins or hints spent; the three arguments are not sent.
    static void TrackCurrencyUsage(const std::string&, const std::string&, const std::string&) { TrackEvent("af_spent_credits"); }
    static void TrackViewInterstitial() { TrackEvent("af_view_inter"); }
    static void TrackViewRewardedVideo() { TrackEvent("af_view_reward"); }
    static void TrackViewBanner() { TrackEvent("af_view_banner"); }
    static void TrackClickInterstitial() { TrackEvent("af_click_inter"); }
    static void TrackClickRewardedVideo() { TrackEvent("af_click_reward"); }
    static void TrackClickBanner() { TrackEvent("af_click_banner"); }
    static void TrackSessions1() { TrackEvent("af_playsession_1"); }
    static void TrackSessions10() { TrackEvent("af_playsession_10"); }
    static void TrackSessions25() { TrackEvent("af_playsession_25"); }
    static void TrackSessions50() { TrackEvent("af_playsession_50"); }
    static void TrackSessions100() { TrackEvent("af_playsession_100"); }
    static void TrackRetained1Day() { TrackEvent("af_day_1_retained"); }
    static void TrackRetained3Day() { TrackEvent("af_day_3_retained"); }
    static void TrackRetained7Day() { TrackEvent("af_day_7_retained"); }
    static void TrackRetained14Day() { TrackEvent("af_day_14_retained"); }
    static void TrackRetained21Day() { TrackEvent("af_day_21_retained"); }
    static void TrackRetained30Day() { TrackEvent("af_day_30_retained"); }
    static void TrackRetainedDay() { TrackEvent("af_days_retained"); }
    static void TrackPlayTime5Minutes() { TrackEvent("af_playtime_5minutes"); }
    static void TrackPlayTime30Minutes() { TrackEvent("af_playtime_30minutes"); }
    static void TrackPlayTime60Minutes() { TrackEvent("af_playtime_60minutes"); }
    static void TrackPlayTime120Minutes() { TrackEvent("af_playtime_120minutes"); }
    static void TrackPlayTime180Minutes() { TrackEvent("af_playtime_180minutes"); }
    static void TrackAchievement(const std::string& name) { TrackEvent(name); }
    static void TrackPlayTime(const std::string& name) { TrackEvent(name); }
    static void TrackSessions(const std::string& name) { TrackEvent(name); }
    static void TrackAchievement1() { TrackEvent("af_achievement_1"); }
    static void TrackAchievement3() { TrackEvent("af_achievement_3"); }
    static void TrackAchievement6() { TrackEvent("af_achievement_6"); }
    static void TrackAchievement9() { TrackEvent("af_achievement_9"); }
    static void TrackAchievementUnlocked() { TrackEvent("af_achievement_unlocked"); }
    static void TrackTutorial() { TrackEvent("af_tutorial_completion"); }
    static void TrackItemUpgrade() { TrackEvent("af_item_upgrade"); }
    static void TrackCharacterUpgrade() { TrackEvent("af_character_upgrade"); }
    static void TrackTowerUpgrade() { TrackEvent("af_tower_upgrade"); }
    static void TrackDailyAward() { TrackEvent("af_daily_award_collect"); }
    static void TrackInvite() { TrackEvent("af_invite"); }

private:
    static std::map<std::string, std::string>& tableRef();
};

}  // namespace Qel
