/*
 * Flattens an event's own parameters, additional data, attribution name and call flag into one
 * list for the publisher's suite; AppOpenShow builds and fires in one step.
 */
#include "monetisation/analytics/BrovikCustomGameEvent.h"

#include "engine/services/OutsideServices.h"

namespace Qel {

void BrovikCustomGameEvent::AppOpenShow(const std::string& network, std::map<std::string, std::string> additionalData) {
    BrovikCustomGameEvent e("AppOpenShow", "app_open_show", std::move(additionalData), false);
    e.AddParam("network", network);
    e.Fire();
}

void BrovikCustomGameEvent::Fire() const {
    std::vector<std::pair<std::string, std::string>> p(parameters_.begin(), parameters_.end());
    // Appended without merging: a key present in both maps goes out twice.
    for (auto& [k, v] : additionalData_) p.emplace_back(k, v);
    p.emplace_back("adjustPayload", adjustPayload_);
    p.emplace_back("isCalledExplicitly", isCalledExplicitly_ ? "true" : "false");
    Engine::PublisherAnalytics::Get().LogEvent(eventName_, p);
}

}  // namespace Qel
