#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "monetisation/analytics/Tracker.h"

namespace Qel {

// The application object's part of the event hub: its three listeners (every basic payload gets the
// current main level and star total; user properties get the balances and funnel counters; level
// achievements go on to the social network) and the payload builders that the level screens use.
class AppAnalytics {
public:
    struct Hooks {
        std::function<std::int64_t()> coins;
        std::function<std::int64_t()> hints;
        std::function<std::int64_t()> mainLevelCount;
    };
    static Hooks& hooks();

    // Attaches the three listeners (once per run; the hub's reset removes them).
    static void AttachListeners();

    static std::int64_t CurrentLevel();  // "legacy_level", 1 when none
    static std::int64_t CurrentStars();  // "star"
    static std::string CurrentLevelID();  // "10" + the current main level in three digits

    static Tracker::Payload PayloadLevel(int totalStar, float playtimeToSuccess);
    static Tracker::Payload PayloadRetryLevel();
    static Tracker::Payload PayloadFail(std::int64_t levelFail);
    static Tracker::Payload PayloadHint(int hintAmountSpendCoin);
    static Tracker::Payload PayloadChallengeLevel(std::int64_t levelChallenge);
    static Tracker::Payload PayloadCosmetic(const std::string& name, const std::string& type, int price);
    static Tracker::Payload PayloadUnlockLevel(std::int64_t levelUnlock);

    // The listeners, callable on their own (tests).
    static void AddBasicPayload(Tracker::Payload& payload);
    static void AddUserProperties(Tracker::Payload& properties);
    static void ForwardLevelAchievement(const std::string& name);
};

}  // namespace Qel
