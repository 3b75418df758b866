#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Stand-ins for the outside services that cannot run here. Each records what it was asked, so tests
// read what the game sent; none talks to a network.

// The publisher's ads suite: only its remote configuration is handed over.
class PublisherAds {
public:
    static PublisherAds& Get();
    void Reset() { *this = {}; }
    void SetRemoteConfiguration(const std::string& option, const std::string& value) { configuration_[option] = value; }
    const std::map<std::string, std::string>& configuration() const { return configuration_; }

private:
    std::map<std::string, std::string> configuration_;
};

// The bidding ad network.
class BiddingNetwork {
public:
    static BiddingNetwork& Get();
    void Reset() { *this = {}; }
    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initializeCount_ > 0; }
    int initializeCount() const { return initializeCount_; }
    const std::string& appId() const { return appId_; }
    // A header-bidding pre-request for an ad unit.
    void RequestBid(const std::string& adUnitId) { bidRequests_.push_back(adUnitId); }
    const std::vector<std::string>& bidRequests() const { return bidRequests_; }

private:
    std::vector<std::string> bidRequests_;
    int initializeCount_ = 0;
    std::string appId_;
};

// The attribution service: events by token.
class Attribution {
public:
    struct Sent {
        std::string token;
        bool withCallback = false;
    };
    static Attribution& Get();
    void Reset() { *this = {}; }
    void TrackEvent(const std::string& token, std::function<void()> callback = nullptr);
    const std::vector<Sent>& events() const { return events_; }

private:
    std::vector<Sent> events_;
};

// Product analytics: named events with parameters, and user properties.
class ProductAnalytics {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    static ProductAnalytics& Get();
    void Reset() { *this = {}; }
    void LogEvent(const std::string& name, std::map<std::string, std::string> parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value) { userProperties_[name] = value; }
    const std::vector<Sent>& events() const { return events_; }
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }

private:
    std::vector<Sent> events_;
    std::map<std::string, std::string> userProperties_;
};

// The social network's app-events service. It never initialises by itself here (nothing starts it).
class SocialNetwork {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    static SocialNetwork& Get();
    void Reset() { *this = {}; }
    bool IsInitialized() const { return initialized_; }
    // Initialises and runs the callback at once (the stand-in has nothing to wait for).
    void Init(std::function<void()> onInitComplete);
    void ActivateApp() { ++activations_; }
    int activations() const { return activations_; }
    void LogAppEvent(const std::string& name, std::map<std::string, std::string> parameters = {});
    const std::vector<Sent>& events() const { return events_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::vector<Sent> events_;
};

}  // namespace Engine
