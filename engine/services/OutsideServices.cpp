/*
 * Records what the game sends to bidding, attribution, analytics and social services, each a
 * single shared instance. Events are kept in memory and also passed to ServiceRecord, while bid
 * requests stay in memory and wait in a queue until Poll answers them.
 */
#include "engine/services/OutsideServices.h"

#include "engine/services/ServiceRecord.h"

namespace Engine {

BiddingNetwork& BiddingNetwork::Get() {
    static BiddingNetwork service;
    return service;
}
void BiddingNetwork::Initialize(const std::string& appId) {
    ++initializeCount_;
    appId_ = appId;
}
void BiddingNetwork::RequestBid(const std::string& slotId, const std::string& format, BidCallback done) {
    bidRequests_.push_back(slotId + " " + format);
    pending_.push_back({slotId, std::move(done)});
}
void BiddingNetwork::Poll() {
    // The queue is emptied before any callback runs, so a bid requested from inside a callback
    // waits for the next Poll and does not disturb this loop.
    auto answering = std::move(pending_);
    pending_.clear();
    for (auto& p : answering) {
        if (!p.done) continue;
        // Slot "a" answers "bid:a"; an empty slot id fails even when bids are allowed.
        if (noBid_ || p.slotId.empty()) p.done(false, "No bid for slot " + p.slotId);
        else p.done(true, "bid:" + p.slotId);
    }
}

Attribution& Attribution::Get() {
    static Attribution service;
    return service;
}
void Attribution::TrackEvent(const std::string& token, std::function<void()> callback, const std::string& name) {
    events_.push_back({token, static_cast<bool>(callback), name});
    ServiceRecord::Write("attribution", token, {{"name", name}});
    // Runs inside this call, after the event is stored and recorded.
    if (callback) callback();
}

void RecordingAnalytics::LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    SentEvent e{name, {}};
    // If a key repeats, the kept event holds its last value, while the service record receives the
    // full list.
    for (auto& [k, v] : parameters) e.parameters[k] = v;
    events_.push_back(std::move(e));
    ServiceRecord::Write(service_, name, parameters);
}
void RecordingAnalytics::LogMap(const std::string& name, const std::map<std::string, std::string>& parameters) {
    LogEvent(name, std::vector<std::pair<std::string, std::string>>(parameters.begin(), parameters.end()));
}

ProductAnalytics& ProductAnalytics::Get() {
    static ProductAnalytics service;
    return service;
}
PublisherAnalytics& PublisherAnalytics::Get() {
    static PublisherAnalytics service;
    return service;
}
void PublisherAnalytics::SetPlayerData(std::int64_t level, std::int64_t experience) {
    // Both values start at 0, so a first call with 0 and 0 logs nothing.
    if (level == playerLevel_ && experience == playerExperience_) return;
    playerLevel_ = level;
    playerExperience_ = experience;
    LogEvent("playerData", {{"playerLevel", std::to_string(level)}, {"playerExperience", std::to_string(experience)}});
}

TypedAnalytics& TypedAnalytics::Get() {
    static TypedAnalytics service;
    return service;
}
EventAnalytics& EventAnalytics::Get() {
    static EventAnalytics service;
    return service;
}

SocialNetwork& SocialNetwork::Get() {
    static SocialNetwork service;
    return service;
}
void SocialNetwork::Init(std::function<void()> onInitComplete) {
    // Set first, so the callback already sees the service as initialised.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}
void SocialNetwork::LogAppEvent(const std::string& name, std::map<std::string, std::string> parameters, double valueToSum) {
    ServiceRecord::Parameters p(parameters.begin(), parameters.end());
    // A zero sum is left out. Other values go to the service record only, not to events(), with
    // six decimals: 1.5 becomes "1.500000".
    if (valueToSum != 0) p.emplace_back("valueToSum", std::to_string(valueToSum));
    ServiceRecord::Write("social", name, p);
    events_.push_back({name, std::move(parameters)});
}

}  // namespace Engine
