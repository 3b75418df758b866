#include "engine/services/OutsideServices.h"

namespace Engine {

PublisherAds& PublisherAds::Get() {
    static PublisherAds service;
    return service;
}

BiddingNetwork& BiddingNetwork::Get() {
    static BiddingNetwork service;
    return service;
}
void BiddingNetwork::Initialize(const std::string& appId) {
    ++initializeCount_;
    appId_ = appId;
}

Attribution& Attribution::Get() {
    static Attribution service;
    return service;
}
void Attribution::TrackEvent(const std::string& token, std::function<void()> callback) {
    events_.push_back({token, static_cast<bool>(callback)});
    if (callback) callback();
}

ProductAnalytics& ProductAnalytics::Get() {
    static ProductAnalytics service;
    return service;
}
void ProductAnalytics::LogEvent(const std::string& name, std::map<std::string, std::string> parameters) {
    events_.push_back({name, std::move(parameters)});
}

SocialNetwork& SocialNetwork::Get() {
    static SocialNetwork service;
    return service;
}
void SocialNetwork::Init(std::function<void()> onInitComplete) {
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}
void SocialNetwork::LogAppEvent(const std::string& name, std::map<std::string, std::string> parameters) {
    events_.push_back({name, std::move(parameters)});
}

}  // namespace Engine
