#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/Json.h"
#include "monetisation/ads/AdTypes.h"

namespace Qel {

// The publisher's analytics suite as the economy reports to it: item-collected, character-updated and
// virtual-exchange events. The suite itself is outside the game; every event is kept here and recorded
// by the suite's stand-in (the service record). The player data (level, experience) is refreshed before each event through a hook
// the application object fills, since it knows the level progression.
class PublisherAnalytics {
public:
    struct Product {
        std::string name;
        std::string kind;    // "item", "booster", "coin"
        std::int64_t amount = 0;
    };
    struct Sent {
        std::string event;   // "itemCollected", "characterUpdated", "virtualExchange", "abCohort", "shopEntered"
        std::string name;    // reward name, character name or purchase name
        Engine::Json data;   // the event's own fields
    };

    static void SetPlayerDataRefresher(std::function<void()> refresher) { refresher_ = std::move(refresher); }
    static void RefreshPlayerData() {
        if (refresher_) refresher_();
    }

    static void ItemCollected(const std::string& rewardName, const std::vector<Product>& products);
    // A reward record's items and virtual currencies, in that order.
    static std::vector<Product> ProductsOf(const AdProduct& record);
    static void CharacterUpdated(const std::string& characterType, const std::string& characterId, const std::string& characterName);
    // The player's A/B cohort of an experiment named by the tunables.
    static void AbCohort(const std::string& experimentName, const std::string& cohort);
    // The player entered a shop screen.
    static void ShopEntered(const std::string& shopName);
    // A spend of products in exchange for others; placement names where it happened.
    static void VirtualExchange(const std::string& name, const std::vector<Product>& spent, const std::vector<Product>& received,
                                const std::string& productId, const std::string& placement, const Engine::Json& additionalData);

    // A level played as a mission: its type ("Boss", "Challenge"), name (null when empty), id, attempt
    // (from 1; 0: none, sent as null) and the additional data (booster balance, equipped items).
    struct Mission {
        std::string type;
        std::string name;
        std::int32_t id = 0;
        std::int64_t attempt = 1;
        Engine::Json additionalData = Engine::Json::object();
    };
    // "missionStarted", "missionFailed", "missionAbandoned" or "missionCompleted"; a completion may
    // carry the reward record (its name and products).
    static void MissionEvent(const std::string& event, const Mission& mission, const std::string& rewardName = {},
                             const std::vector<Product>& reward = {});

    static const std::vector<Sent>& sent() { return sent_; }
    static void ResetRun() { sent_.clear(); }

private:
    static void send(Sent sent);
    static inline std::function<void()> refresher_;
    static inline std::vector<Sent> sent_;
};

}  // namespace Qel
