#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "monetisation/ads/AdTypes.h"

namespace Water::Flows {

// One ad request of a level screen: the tracking values, source, the two placement names and the
// level ad parameters ("mission_type", "mission_name", "level_num").
struct LevelAdRequest {
    std::string levelId;
    std::string reason;
    std::string resourceName;
    int quantity = 0;
    std::string source;
    std::string placement1;
    std::string placement2;
    std::int64_t level = 0;
};

// The wallet, the ads and the host operations the main level screen uses, in one place.
class MainServices {
public:
    static std::int64_t Hints();
    static std::int64_t Coins();
    // A level hint names its purchase and level (the level ad parameters go with it); 0: no level.
    static void AddHints(int hints, const std::string& reason, const std::string& purchaseName = {}, std::int64_t level = 0);
    static void AddCoins(int coins, const std::string& reason, const std::string& itemType = {});
    static float CoinMultiplier();
    // The callback runs once the video has paid; never when it was declined or unavailable.
    static void ShowRewardedAd(const LevelAdRequest& request, std::function<void()> onWatched);
    // As above; `grant` returns the reward record, `spentProduct` is what watching costs the player.
    static void ShowRewardedAdWithRecord(const LevelAdRequest& request, Qel::RewardCallback grant,
                                         std::optional<Qel::AdProduct> spentProduct = std::nullopt);
    static void ShowInterstitialAd(const LevelAdRequest& request);
    static bool IsRewardedAdAvailable();
    static bool ShowOtherInterstitial();

    static void DisableInput();
    static void EnableInput();
    static void SaveProgress();
    static void TriggerTaptic(float power);
    static bool IsSFXMuted();
    static void PlaySound(const std::string& clip);
    // Covers the screen, then runs the action; Hide uncovers it.
    static void FadeShow(std::function<void()> onCovered);
    static void FadeHide(std::function<void()> onUncovered = {});
    static bool IsFading();
    static bool IsPopupVisible();
    // A message box with one button.
    static void Alert(const std::string& titleId, const std::string& messageText, const std::string& buttonId,
                      std::function<void()> onButton = {});
};

}  // namespace Water::Flows
