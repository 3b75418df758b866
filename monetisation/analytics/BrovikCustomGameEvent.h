#pragma once
#include <map>
#include <string>

namespace Qel {

// A custom event of the publisher's analytics suite that also names the attribution event to forward.
class BrovikCustomGameEvent {
public:
    BrovikCustomGameEvent(std::string eventName, std::string adjustPayload, std::map<std::string, std::string> additionalData,
                          bool isCalledExplicitly)
        : eventName_(std::move(eventName)), adjustPayload_(std::move(adjustPayload)), additionalData_(std::move(additionalData)),
          isCalledExplicitly_(isCalledExplicitly) {}

    // "AppOpenShow" with the attribution payload "app_open_show" and the parameter "network".
    static void AppOpenShow(const std::string& network, std::map<std::string, std::string> additionalData);

    const std::string& GetAdjustPayloadEventName() const { return adjustPayload_; }
    BrovikCustomGameEvent& AddParam(const std::string& key, const std::string& value) {
        parameters_[key] = value;
        return *this;
    }
    // Fires it through the publisher's suite.
    void Fire() const;

private:
    std::string eventName_;
    std::string adjustPayload_;
    std::map<std::string, std::string> additionalData_;
    bool isCalledExplicitly_ = false;
    std::map<std::string, std::string> parameters_;
};

}  // namespace Qel
