#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/cosmetics/CosmeticItems.h"

namespace Water {

// The skin registry: the catalogue of the four kinds (built by Init at start-up) and, in the store,
// which skins the player owns, which one of each kind is equipped, which are new (badges) and which
// fill-bonus water still waits to be claimed. An equipped id that is unknown or not owned falls back to
// the first skin of its kind, which everybody owns.
class Cosmetics {
public:
    enum class Type { Water = 0, Glass = 1, Pencil = 2, Ink = 3 };

    // One reward skin: exactly one of the three ids is set.
    struct SpecialReward {
        std::string water, glass, pencil;
    };

    // Builds the catalogue and the reward lists and grants the starting skins. Once per launch; a later
    // call (a new game in the same process) builds it afresh.
    static void Init();
    // "#095ace" -> (9/255, 90/255, 206/255, 1); anything that does not parse gives opaque black.
    static Engine::Color HexToColor(const std::string& text);

    static const std::vector<CosmeticWater>& allWaters();
    static const std::vector<CosmeticGlass>& allGlasses();
    static const std::vector<CosmeticPencil>& allPencils();
    static const std::vector<CosmeticInk>& allInks();
    static const std::vector<SpecialReward>& allBonusLevelRewards();
    static const std::vector<SpecialReward>& allDailyRewards();
    static const std::vector<SpecialReward>& allChestRewards();

    // The skin of that id, or element 0 of its kind for an id not in the catalogue.
    static const CosmeticWater& GetWater(const std::string& id);
    static const CosmeticGlass& GetGlass(const std::string& id);
    static const CosmeticPencil& GetPencil(const std::string& id);
    static const CosmeticInk& GetInk(const std::string& id);
    // The skin of any kind, or null.
    static const CosmeticItem* Find(Type type, const std::string& id);
    static bool IsCosmeticExists(const std::string& id);

    static const CosmeticWater& GetUsedWater();
    static const CosmeticGlass& GetUsedGlass();
    static const CosmeticPencil& GetUsedPencil();
    static const CosmeticInk& GetUsedInk();

    // "water", "glass", "pencil", "ink"; empty for any other value.
    static std::string TypeToString(Type type);

    static std::string CosmeticKey(Type type, const std::string& id);
    static std::string CosmeticUsedKey(Type type);
    static std::string CosmeticUnclaimedKey(Type type, const std::string& id);
    static std::string CosmeticLimitedDurationKey(Type type, const std::string& id);
    static std::string CosmeticLimitedStartKey(Type type, const std::string& id);
    static std::string CosmeticBadgeMenuKey() { return "cosmetic_badge_menu"; }
    static std::string CosmeticBadgeTabKey(Type type);
    static std::string CosmeticBadgeKey(Type type, const std::string& id);

    // Owned: the owned key exists, or a time-limited grant is still running.
    static bool HasItem(Type type, const std::string& id);
    // The ordinary grant; a non-empty tracking name reports an item-collected event.
    static void UnlockItem(Type type, const std::string& id, const std::string& trackingRewardName, bool enableBadges);
    // A time-limited grant of `duration` seconds from now; ownership ends by itself.
    static void UnlockItem(Type type, const std::string& id, std::int64_t duration);
    // Seconds left of a time-limited grant, never below 0.
    static std::int64_t GetUnlockLimitedDuration(Type type, const std::string& id);
    // Grants and equips element 0 of each kind that is not owned, without badges or analytics.
    static void InitializeStartingItems();

    static void UseItem(Type type, const std::string& id, bool track = true);

    static bool IsMenuBadgeEnabled();
    static bool IsTabBadgeEnabled(Type type);
    static bool IsBadgeEnabled(Type type, const std::string& id);
    static void EnableBadge(Type type, const std::string& id);
    static void DecrementBadgeKeys(Type type);
    static void RemoveBadge(Type type, const std::string& id);
    static void RemoveMenuBadge();
    static void RemoveTabBadge(Type type);

    // The fill-bonus water granted but not claimed yet: it carries no badge until it is claimed.
    static void MarkUnclaimed(Type type, const std::string& id);
    static void MarkClaimed(Type type, const std::string& id);
    static bool IsUnclaimed(Type type, const std::string& id);

    // The current UTC time in whole seconds since 0001-01-01.
    static std::int64_t NowSeconds();

private:
    static void Build();
    static void EnsureBuilt();
};

}  // namespace Water
