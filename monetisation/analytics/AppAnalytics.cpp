/*
 * Supplies game state to the event hub and turns level unlock events into social network
 * achievements. Once AttachListeners has run, building a basic payload or updating user properties
 * in Tracker calls back into this code, which writes its keys straight into the map being built.
 * Values come from secure prefs, or from the balance and level-count hooks when those are set. The
 * payload builders send nothing: they return maps for a caller to log, and those with an order
 * field also advance a persistent counter.
 */
#include "monetisation/analytics/AppAnalytics.h"

#include <cstdio>

#include "engine/services/OutsideServices.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Qel {

using Dorvel::SecurePrefs;

namespace {
// Reads as 0 until secure prefs are set up, so the listeners can run before then; the result does
// not tell an unready store from a stored zero.
std::int64_t counter(const char* key) { return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(key) : 0; }
}  // namespace

// Built on first use and shared by reference, so assigning a member takes effect at the next
// update. Tracker::ResetRun leaves these hooks in place.
AppAnalytics::Hooks& AppAnalytics::hooks() {
    static Hooks h;
    return h;
}

void AppAnalytics::AttachListeners() {
    Tracker::onPayloadBasicCreated().AddListener([](Tracker::Payload& p) { AddBasicPayload(p); });
    Tracker::onUserPropertiesUpdated().AddListener([](Tracker::Payload& p) { AddUserProperties(p); });
    Tracker::onEventLogged().AddListener([](const std::string& name, const Tracker::Payload&) { ForwardLevelAchievement(name); });
}

std::int64_t AppAnalytics::CurrentLevel() {
    std::int64_t level = counter("legacy_level");
    return level > 0 ? level : 1;
}

std::int64_t AppAnalytics::CurrentStars() { return counter("star"); }

std::string AppAnalytics::CurrentLevelID() {
    char digits[32];
    // Three digits is a minimum width: level 7 gives "10007" and level 1234 gives "101234". The
    // largest 64-bit level still fits the 32 bytes.
    std::snprintf(digits, sizeof digits, "10%03lld", static_cast<long long>(CurrentLevel()));
    return digits;
}

Tracker::Payload AppAnalytics::PayloadLevel(int totalStar, float playtimeToSuccess) {
    // The play time is divided by 60 before formatting, so 90 becomes "1.50".
    return {{"totalStar", std::to_string(totalStar)}, {"playtimeToSuccess", Tracker::Decimal(playtimeToSuccess / 60.0f)}};
}
Tracker::Payload AppAnalytics::PayloadRetryLevel() { return {{"retryOrder", std::to_string(Tracker::AddOrder("retryOrder", 1))}}; }
Tracker::Payload AppAnalytics::PayloadFail(std::int64_t levelFail) {
    return {{"levelFail", std::to_string(levelFail)}, {"failOrder", std::to_string(Tracker::AddOrder("failOrder", 1))}};
}
Tracker::Payload AppAnalytics::PayloadHint(int hintAmountSpendCoin) {
    return {{"hintAmountSpendCoin", std::to_string(hintAmountSpendCoin)}, {"hintOrder", std::to_string(Tracker::AddOrder("hintOrder", 1))}};
}
Tracker::Payload AppAnalytics::PayloadChallengeLevel(std::int64_t levelChallenge) { return {{"levelChallenge", std::to_string(levelChallenge)}}; }
Tracker::Payload AppAnalytics::PayloadCosmetic(const std::string& name, const std::string& type, int price) {
    return {{"cosmeticName", name},
            {"cosmeticType", type},
            {"cosmeticSpendCoin", std::to_string(price)},
            {"cosmeticOrder", std::to_string(Tracker::AddOrder("cosmeticOrder", 1))}};
}
Tracker::Payload AppAnalytics::PayloadUnlockLevel(std::int64_t levelUnlock) { return {{"levelUnlock", std::to_string(levelUnlock)}}; }

void AppAnalytics::AddBasicPayload(Tracker::Payload& p) {
    p["level"] = std::to_string(CurrentLevel());
    p["currentTotalStar"] = std::to_string(CurrentStars());
}

void AppAnalytics::AddUserProperties(Tracker::Payload& p) {
    auto n = [](std::int64_t v) { return std::to_string(v); };
    auto c = [&](const char* key) { return n(counter(key)); };
    p["user.level"] = n(CurrentLevel());
    // Calling an empty std::function would throw, hence the test; without a hook the stored
    // balance is used.
    p["user.coinCurrent"] = n(hooks().coins ? hooks().coins() : counter("coins"));
    p["user.hint"] = n(hooks().hints ? hooks().hints() : counter("hints"));
    p["user.coinSpend"] = c("tracker_coin_spend");
    p["user.coinFromSpin"] = c("tracker_coin_from_spin");
    p["user.coinFromVideoStore"] = c("tracker_coin_from_video_store");
    p["user.hintUsage"] = c("tracker_hint_usage");
    p["user.hintFromSpin"] = c("tracker_hint_from_spin");
    p["user.totalStar"] = n(CurrentStars());
    p["user.clickNoAds"] = c("tracker_click_no_ads");
    p["user.ui.openStore"] = c("tracker_open_store");
    p["user.segmentClass"] = SecurePrefs::IsInitialized() ? SecurePrefs::GetString("player_class") : "";
    struct Funnel {
        const char* property;
        const char* prefix;  // the counters prefix + "_icon", "_push", "_watch"
        bool icon;
    };
    // A row expands to two or three properties: "user.ui.gachaVideo" with "tracker_gacha" reads
    // "tracker_gacha_icon" into "user.ui.gachaVideo.icon", and likewise for push and watch. Rows
    // with false skip the icon property.
    for (Funnel f : {Funnel{"user.ui.spinwheelsVideo", "tracker_spinwheel", true}, Funnel{"user.ui.spinwheelsAgainVideo", "tracker_spinwheel_again", false},
                     Funnel{"user.ui.gachaVideo", "tracker_gacha", true}, Funnel{"user.ui.gachaAgainVideo", "tracker_gacha_again", false},
                     Funnel{"user.ui.collectStarVideo", "tracker_collect_star", true}, Funnel{"user.ui.pencilPrizeVideo", "tracker_pencil_prize", true},
                     Funnel{"user.ui.waterPrizeVideo", "tracker_water_prize", true}, Funnel{"user.ui.glassPrizeVideo", "tracker_glass_prize", true},
                     Funnel{"user.ui.storeVideo", "tracker_store_video", true}}) {
        auto join = [](const char* a, const char* b) {
            std::string out(a);
            out.append(b);
            return out;
        };
        // The joined key is a temporary that lives until the statement ends, so its c_str() stays
        // valid while c reads the counter.
        if (f.icon) p[join(f.property, ".icon")] = c(join(f.prefix, "_icon").c_str());
        p[join(f.property, ".pushIcon")] = c(join(f.prefix, "_push").c_str());
        p[join(f.property, ".watchVideo")] = c(join(f.prefix, "_watch").c_str());
    }
    p["user.ui.homePage"] = c("tracker_home_push");
    p["user.ui.collectionIcon"] = c("tracker_collection_push");
    std::int64_t levels = hooks().mainLevelCount ? hooks().mainLevelCount() : 0;
    // Three stars per level make the maximum: with 40 levels the flag turns to '1' at 120 stars.
    p["user.maxStar"] = std::string(1, CurrentStars() >= 3 * levels ? '1' : '0');
    p["user.ui.skipLevel.pushIcon"] = c("tracker_skip_level_push");
    p["user.ui.skipLevel.watchVideo"] = c("tracker_skip_level_watch");
    p["user.ui.hint.pushIcon"] = c("tracker_hint_push");
    p["user.ui.hint.watchVideo"] = c("tracker_hint_watch");
}

void AppAnalytics::ForwardLevelAchievement(const std::string& name) {
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test.
    if (name.rfind("unlockLevel", 0) != 0) return;
    auto dot = name.find('.');
    if (dot == std::string::npos) return;
    auto& social = Engine::SocialNetwork::Get();
    if (!social.IsInitialized()) return;
    // Takes the text between the first and second dot: "unlockLevel.12.x" gives "12". Without a
    // second dot the length comes out larger than the rest of the string and substr stops at its
    // end, so "unlockLevel.12" gives "12" too.
    std::string level = name.substr(dot + 1, name.find('.', dot + 1) - dot - 1);
    social.LogAppEvent("fb_mobile_level_achieved", {{"fb_level", level}, {"Variant", "A"}}, 0);
    if (auto* host = QelController::Instance()) host->VerboseLog("AppEventName.AchievedLevel " + level + " A");
}

}  // namespace Qel
