/*
 * Turns each call into a record of event name, subject name and JSON details, and appends it to
 * sent_; the methods here do no more than that. Product lists share one conversion, so they look
 * the same in collections and exchanges.
 */
#include "monetisation/PublisherAnalytics.h"

namespace Qel {

namespace {
// Starts from an explicit array, so an empty list still gives an array. An amount of 5 stays a
// number in the JSON, not text.
Engine::Json ProductsJson(const std::vector<PublisherAnalytics::Product>& products) {
    Engine::Json out = Engine::Json::array();
    for (const auto& p : products) out.push_back({{"name", p.name}, {"kind", p.kind}, {"amount", p.amount}});
    return out;
}
}  // namespace

void PublisherAnalytics::ItemCollected(const std::string& rewardName, const std::vector<Product>& products) {
    sent_.push_back({"itemCollected", rewardName, {{"products", ProductsJson(products)}}});
}

void PublisherAnalytics::CharacterUpdated(const std::string& characterType, const std::string& characterId,
                                          const std::string& characterName) {
    // The character's name is the record's subject; only type and id go into the details.
    sent_.push_back({"characterUpdated", characterName, {{"type", characterType}, {"id", characterId}}});
}

void PublisherAnalytics::VirtualExchange(const std::string& name, const std::vector<Product>& spent,
                                         const std::vector<Product>& received, const std::string& productId,
                                         const std::string& placement, const Engine::Json& additionalData) {
    // The receipt status and the test flag are fixed here, not chosen by the caller. Additional
    // data is nested under its own key, so it cannot overwrite the other fields.
    sent_.push_back({"virtualExchange", name,
                     {{"spent", ProductsJson(spent)},
                      {"received", ProductsJson(received)},
                      {"productId", productId},
                      {"transactionId", ""},
                      {"placement", placement},
                      {"receiptStatus", "noValidation"},
                      {"isTest", false},
                      {"additionalData", additionalData}}});
}

}  // namespace Qel
