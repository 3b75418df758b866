#pragma once
#include <cstdint>
#include <string>

#include "monetisation/ads/AdTypes.h"

namespace Water {

// The coins of one free-coins video, shared by the shop and the not-enough-coins popup.
class VideoCoinGrant {
public:
    // "shopRVReward" times the coin multiplier, rounded to the nearest integer, halves to even.
    static std::int32_t Reward();
    // Pays a completed video: the coins go to the wallet with the reason "watch_video", the coin counter
    // (when one is shown) holds the old number until the flying coins land, a message box tells the
    // amount and its "ok" starts the fly effect; the watch counter is raised and the store saved before
    // the box is answered. Returns the reward record named `recordName`.
    static Qel::AdProduct Grant(std::int32_t reward, const std::string& recordName);
};

}  // namespace Water
