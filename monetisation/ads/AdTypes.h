#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Qel {

// What a rewarded video is for: the caller's level identifier, why it was asked for, and what it grants.
struct RewardedAdTracking {
    std::string levelId;
    std::string reason;
    std::string resourceName;
    std::int32_t resourceQuantity = 0;
};

// What an interstitial request is for.
struct InterstitialAdTracking {
    std::string levelId;
    std::string reason;
};

// Pacing of interstitials: every ads/interstitial_repeat-th request, or ads/interstitial_delay seconds apart.
enum class InterstitialMethod { Counter = 0, Timer = 1 };

// Extra analytics parameters of an ad request (text values).
using AdParameters = std::map<std::string, std::string>;

// A product of the publisher analytics: a name with items and virtual currencies, for what a rewarded
// video grants (the reward record) and for what the player gives up by watching (the spent product).
struct AdProduct {
    struct Amount {
        std::string name;
        std::string type;
        std::int64_t amount = 0;
    };
    std::string name;
    std::vector<Amount> items;
    std::vector<Amount> virtualCurrencies;
    // {"name": ..., "items": [...], "virtualCurrencies": [...]} as compact JSON.
    std::string ToText() const;
};

// Grants the reward of a watched video; returns the reward record for analytics, or none.
using RewardCallback = std::function<std::optional<AdProduct>()>;
// The one answer every rewarded request gets: true when the reward was paid, false otherwise
// (no video, refused, closed early).
using RewardedAnswer = std::function<void(bool rewarded)>;

}  // namespace Qel
