#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/resources/Json.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"
#include "monetisation/experiments/MABData.h"

namespace Qel {

// The experiment client: asks the experiment service once per run which arm of the ad-pacing experiment
// this player is in. The request travels as a Fernet token whose key is sent RSA-encrypted (PKCS#1 v1.5)
// under the service's public key; the answer comes back as a token under the same key and must be at most
// kMaxTokenAgeSeconds old. Answers and flags are class-wide; the object lives in the first scene.
class MABController : public Dorvel::SceneSingleton<MABController> {
public:
    static constexpr const char* endpoint_name = "categorical_mab";
    static constexpr const char* MABDeviceIDPrefsKey = "MAB_device_id";
    static constexpr const char* MABVersionPrefsKey = "MAB_version";
    static constexpr const char* INTERSTITIAL_EXPERIMENT_NAME = "jol_categorical_mab_adoptimization_intslvlntimer";
    static constexpr const char* kServicePath = "/production/databricks-categorical-mab-proxy";
    static constexpr long kTimeoutMs = 30'000;             // the whole exchange
    static constexpr long kConnectTimeoutMs = 10'000;
    static constexpr std::int64_t kMaxTokenAgeSeconds = 300;  // an answer older than this is refused
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;

    // Scene setting: the service's RSA public key in the XML key form; empty takes the setting
    // "mabPublicKey". The service address is the setting "mabServiceUrl" + kServicePath and the token key
    // the setting "mabTokenKey".
    std::string publicKeyXML;

    // One thing the client reports to the publisher's analytics suite.
    struct Report {
        std::string kind;   // "error", "debug", "cohort", "prediction", "globalData"
        Engine::Json data;  // the event's fields
    };

    void SendRequest(const std::string& experimentName);
    // Handles a reply body (also reachable directly, as the service's answer arrives).
    void ProcessData(const std::string& experimentName, const std::string& message);
    static const MABIntersData* GetResults(const std::string& experimentName);
    static bool IsInitialized() { return isInitialized_; }
    static int Version();
    static void SetNetwork(const std::string& network) { network_ = network; }
    static std::string GetIdentifier();
    // Forces the pacing tunables to the cached answer's picks; nothing unless its status is "ok" and every
    // pick of a known unit lies within the bounds below.
    static void ApplyMABToRemoteVars();
    static constexpr std::int64_t kMinCooldownSeconds = 10;
    static constexpr std::int64_t kMaxCooldownSeconds = 3600;
    static constexpr std::int32_t kMinInterstitialLevel = 1;
    static constexpr std::int32_t kMaxInterstitialLevel = 1000;

    // What the publisher suite was sent, also recorded by its stand-in as "mab." + kind events.
    static const std::vector<Report>& reports() { return reports_; }
    // Whether the publisher suite reports itself initialised; empty asks the suite's stand-in.
    static inline std::function<bool()> suiteInitialized;
    // The attribution service's advertising id query; empty: no answer ever comes.
    static inline std::function<void(std::function<void(const std::string&)>)> requestAdvertisingId;
    static bool SuiteInitialized();
    // Forgets the run (tests that start several runs in one process).
    static void ResetRun();

    void Update() override;
    void OnDestroy() override;
    static void Describe(Engine::TypeBuilder& t);

private:
    std::string RequestText(const std::string& experimentName) const;
    void Fail(const std::string& message);
    static Engine::Json AdditionalData(const std::string& experimentName);
    static void Send(std::string kind, Engine::Json data);
    void SendCohort(const std::string& experimentName);

    Engine::HttpCall request_;
    static inline std::map<std::string, MABIntersData> results_;
    static inline bool isInitialized_ = false;
    static inline std::optional<std::string> network_;  // null unless SetNetwork ran
    static inline std::string savedExperimentName_;
    static inline std::vector<Report> reports_;
};

}  // namespace Qel
