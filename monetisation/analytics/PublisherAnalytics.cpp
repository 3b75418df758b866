/*
 * Shapes economy and mission events as JSON and routes them through send, which flattens the
 * top-level fields to text pairs for the publisher's suite and keeps the structured form for the
 * current run. Refreshing the player data is a separate call that no sender here makes, so a
 * caller that needs fresh data does it first.
 */
#include "monetisation/analytics/PublisherAnalytics.h"

#include "engine/services/OutsideServices.h"

namespace Qel {

namespace {
// Starting from an array keeps an empty product list an empty array rather than null.
Engine::Json ProductsJson(const std::vector<PublisherAnalytics::Product>& products) {
    Engine::Json out = Engine::Json::array();
    for (const auto& p : products) out.push_back({{"name", p.name}, {"kind", p.kind}, {"amount", p.amount}});
    return out;
}
void record(const PublisherAnalytics::Sent& sent) {
    std::vector<std::pair<std::string, std::string>> p{{"name", sent.name}};
    // Strings go out bare, since dump would add quotes; other values become JSON text, so an
    // attempt of 2 turns into "2" and a null mission name into "null".
    for (auto& [k, v] : sent.data.items()) p.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
    Engine::PublisherAnalytics::Get().LogEvent(sent.event, p);
}
}  // namespace

void PublisherAnalytics::send(Sent sent) {
    // Must come before the move, after which the event's contents can no longer be relied on.
    record(sent);
    sent_.push_back(std::move(sent));
}

void PublisherAnalytics::ItemCollected(const std::string& rewardName, const std::vector<Product>& products) {
    send({"itemCollected", rewardName, {{"products", ProductsJson(products)}}});
}

std::vector<PublisherAnalytics::Product> PublisherAnalytics::ProductsOf(const AdProduct& record) {
    std::vector<Product> products;
    for (const auto& item : record.items) products.push_back({item.name, item.type, item.amount});
    for (const auto& currency : record.virtualCurrencies) products.push_back({currency.name, currency.type, currency.amount});
    return products;
}

void PublisherAnalytics::AbCohort(const std::string& experimentName, const std::string& cohort) {
    send({"abCohort", experimentName, {{"cohort", cohort}}});
}

void PublisherAnalytics::ShopEntered(const std::string& shopName) { send({"shopEntered", shopName, Engine::Json::object()}); }

void PublisherAnalytics::CharacterUpdated(const std::string& characterType, const std::string& characterId,
                                          const std::string& characterName) {
    send({"characterUpdated", characterName, {{"type", characterType}, {"id", characterId}}});
}

void PublisherAnalytics::VirtualExchange(const std::string& name, const std::vector<Product>& spent,
                                         const std::vector<Product>& received, const std::string& productId,
                                         const std::string& placement, const Engine::Json& additionalData) {
    send({"virtualExchange", name,
                     {{"spent", ProductsJson(spent)},
                      {"received", ProductsJson(received)},
                      {"productId", productId},
                      {"transactionId", ""},
                      {"placement", placement},
                      {"receiptStatus", "noValidation"},
                      {"isTest", false},
                      {"additionalData", additionalData}}});
}

void PublisherAnalytics::MissionEvent(const std::string& event, const Mission& mission, const std::string& rewardName,
                                      const std::vector<Product>& reward) {
    // Absent values stay as null fields, so mission events share the same keys: attempt 1 is sent
    // as 1, while 0 or less is sent as null.
    Engine::Json data{{"missionType", mission.type},
                      {"missionName", mission.name.empty() ? Engine::Json() : Engine::Json(mission.name)},
                      {"missionId", mission.id},
                      {"attempt", mission.attempt > 0 ? Engine::Json(mission.attempt) : Engine::Json()},
                      {"additionalData", mission.additionalData}};
    // The reward name decides: products passed with an empty name are left out.
    if (!rewardName.empty()) data["reward"] = {{"name", rewardName}, {"products", ProductsJson(reward)}};
    // The event is filed under the mission's type; the mission's own name is found in the data.
    send({event, mission.type, std::move(data)});
}

}  // namespace Qel
