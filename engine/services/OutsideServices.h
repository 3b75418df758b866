#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/PublisherAds.h"

namespace Engine {

// Stand-ins for the outside services that cannot run here. None talks to a network. Each keeps what it
// was sent for tests, and every event that leaves for an analytics, attribution or social service is also
// written to the service record in the data folder (ServiceRecord).

// The header-bidding ad network: bid requests by slot id, answered at the next frame.
class BiddingNetwork {
public:
    using BidCallback = std::function<void(bool ok, const std::string& responseOrError)>;
    static BiddingNetwork& Get();
    void Reset() { *this = {}; }
    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initializeCount_ > 0; }
    int initializeCount() const { return initializeCount_; }
    const std::string& appId() const { return appId_; }
    // A bid for a slot ("interstitial" or "video 320x480"); `noBid` makes every answer an error.
    void RequestBid(const std::string& slotId, const std::string& format, BidCallback done);
    void SetNoBid(bool noBid) { noBid_ = noBid; }
    const std::vector<std::string>& bidRequests() const { return bidRequests_; }
    void Poll();

private:
    struct Pending {
        std::string slotId;
        BidCallback done;
    };
    std::vector<std::string> bidRequests_;
    std::vector<Pending> pending_;
    int initializeCount_ = 0;
    bool noBid_ = false;
    std::string appId_;
};

// The attribution service: events by token.
class Attribution {
public:
    struct Sent {
        std::string token;
        bool withCallback = false;
        std::string name;  // the game's name of the event, for the reader of the record
    };
    static Attribution& Get();
    void Reset() { *this = {}; }
    void TrackEvent(const std::string& token, std::function<void()> callback = nullptr, const std::string& name = {});
    const std::vector<Sent>& events() const { return events_; }

private:
    std::vector<Sent> events_;
};

// A named event with text parameters, as the analytics stand-ins keep it.
struct SentEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// An analytics service that takes named events with text parameters and records them under its name.
class RecordingAnalytics {
public:
    explicit RecordingAnalytics(std::string service) : service_(std::move(service)) {}
    void Reset() { events_.clear(); }
    void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters = {});
    // A map's entries go in key order.
    void LogMap(const std::string& name, const std::map<std::string, std::string>& parameters);
    const std::vector<SentEvent>& events() const { return events_; }
    const std::string& service() const { return service_; }

private:
    std::string service_;
    std::vector<SentEvent> events_;
};

// Product analytics ("productAnalytics"): the ad revenue event, and user properties.
class ProductAnalytics : public RecordingAnalytics {
public:
    ProductAnalytics() : RecordingAnalytics("productAnalytics") {}
    static ProductAnalytics& Get();
    void Reset() { *this = {}; }
    void SetUserProperty(const std::string& name, const std::string& value) { userProperties_[name] = value; }
    const std::map<std::string, std::string>& userProperties() const { return userProperties_; }

private:
    std::map<std::string, std::string> userProperties_;
};

// The publisher's analytics suite ("publisherAnalytics"): ad-show, purchase and custom events.
class PublisherAnalytics : public RecordingAnalytics {
public:
    PublisherAnalytics() : RecordingAnalytics("publisherAnalytics") {}
    static PublisherAnalytics& Get();
    void Reset() { *this = {}; }
    // The player's level and experience that go with every later event (recorded when they change).
    void SetPlayerData(std::int64_t level, std::int64_t experience);
    std::int64_t playerLevel() const { return playerLevel_; }
    std::int64_t playerExperience() const { return playerExperience_; }

private:
    std::int64_t playerLevel_ = 0;
    std::int64_t playerExperience_ = 0;
};

// The typed analytics service ("typedAnalytics") behind the game's typed-event facade.
class TypedAnalytics : public RecordingAnalytics {
public:
    TypedAnalytics() : RecordingAnalytics("typedAnalytics") {}
    static TypedAnalytics& Get();
};

// The analytics sink of the game's event hub ("eventAnalytics").
class EventAnalytics : public RecordingAnalytics {
public:
    EventAnalytics() : RecordingAnalytics("eventAnalytics") {}
    static EventAnalytics& Get();
};

// The social network's app-events service ("social"). It never initialises by itself here.
class SocialNetwork {
public:
    using Sent = SentEvent;
    static SocialNetwork& Get();
    void Reset() { *this = {}; }
    bool IsInitialized() const { return initialized_; }
    // Initialises and runs the callback at once (the stand-in has nothing to wait for).
    void Init(std::function<void()> onInitComplete);
    void ActivateApp() { ++activations_; }
    int activations() const { return activations_; }
    void LogAppEvent(const std::string& name, std::map<std::string, std::string> parameters = {}, double valueToSum = 0);
    const std::vector<Sent>& events() const { return events_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    std::vector<Sent> events_;
};

}  // namespace Engine
