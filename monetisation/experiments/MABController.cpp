#include "monetisation/experiments/MABController.h"

#include <cctype>
#include <chrono>
#include <stdexcept>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Fernet.h"
#include "engine/crypto/Rsa.h"
#include "engine/platform/Application.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/PublisherAds.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/analytics/Tracker.h"

namespace Qel {

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using Engine::Json;

namespace {

void verbose(const std::string& message) {
    if (auto* host = QelController::Instance()) host->VerboseLog(message);
}

std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Compact JSON text of a value; invalid UTF-8 in stored texts is replaced rather than thrown on.
std::string compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Token times are real times: the game's clock may be set to another day for dated features, and a
// token's age must be judged against the same clock the service keeps.
std::int64_t realUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string orPlaceholder(const MABIntersData* d, const std::string MABIntersData::*field, const char* name) {
    if (d && !(d->*field).empty()) return d->*field;
    return std::string("null data or ") + name;
}

const MABIntersDataResult* firstResult(const MABIntersData* d) { return d && !d->result.empty() ? &d->result.front() : nullptr; }

}  // namespace

int MABController::Version() { return SecurePrefs::GetInt(MABVersionPrefsKey); }

bool MABController::SuiteInitialized() {
    if (suiteInitialized) return suiteInitialized();
    return Engine::PublisherAds::Get().IsInitialized();
}

void MABController::Send(std::string kind, Json data) {
    // The suite's stand-in records it in the data folder like every other analytics event.
    std::vector<std::pair<std::string, std::string>> parameters;
    for (const auto& [name, value] : data.items()) parameters.emplace_back(name, value.is_string() ? value.get<std::string>() : compact(value));
    Engine::PublisherAnalytics::Get().LogEvent("mab." + kind, parameters);
    reports_.push_back({std::move(kind), std::move(data)});
}

const MABIntersData* MABController::GetResults(const std::string& experimentName) {
    auto it = results_.find(experimentName);
    return it == results_.end() ? nullptr : &it->second;
}

void MABController::ResetRun() {
    results_.clear();
    isInitialized_ = false;
    network_.reset();
    savedExperimentName_.clear();
    reports_.clear();
    suiteInitialized = nullptr;
    requestAdvertisingId = nullptr;
}

std::string MABController::GetIdentifier() {
    std::string id;
    if (SecurePrefs::HasKey(MABDeviceIDPrefsKey)) {
        id = SecurePrefs::GetString(MABDeviceIDPrefsKey);
        verbose("[MAB] User has a stored ID: " + id);
        if (Version() == 0) {
            SecurePrefs::SetInt(MABVersionPrefsKey, 1);
            verbose("[MAB] User is an existing user, use MAB v1");
        }
    } else if (Tracker::IsFirstSession()) {
        id = Engine::Application::deviceUniqueIdentifier();
        SecurePrefs::SetString(MABDeviceIDPrefsKey, id);
        verbose("[MAB] First session, store device ID and request Adjust ADID: " + id);
        if (requestAdvertisingId)
            requestAdvertisingId([](const std::string& adid) {
                if (adid.empty()) return;
                SecurePrefs::SetString(MABDeviceIDPrefsKey, adid);
                verbose("[MAB] Adjust ADID received, upgraded stored ID: " + adid);
            });
        if (Version() == 0) {
            SecurePrefs::SetInt(MABVersionPrefsKey, 2);
            verbose("[MAB] User is a new user, use MAB v2");
        }
    } else {
        id = Engine::Application::deviceUniqueIdentifier();
        SecurePrefs::SetString(MABDeviceIDPrefsKey, id);
        verbose("[MAB] Existing user, use old ID and store it: " + id);
        if (Version() == 0) SecurePrefs::SetInt(MABVersionPrefsKey, 1);
    }
    verbose("[MAB] MAB v" + std::to_string(Version()) + " is active!");
    return id;
}

std::string MABController::RequestText(const std::string& experimentName) const {
    std::string userId = GetIdentifier();
    std::string t = "{\"user_id\":" + compact(userId) + ",\"app_id\":" + compact(std::string(Engine::Application::identifier())) +
                    ",\"platform\":\"android\",\"endpoint_name\":\"" + endpoint_name + "\",\"experiment_name\":" +
                    compact(experimentName) + ",\"ignore_cache\":false";
    if (Version() > 1) {
        t += ",\"app_version\":" + compact(std::string(Engine::Application::version()));
        t += ",\"user_attributes\":{\"network\":" + (network_ ? compact(*network_) : std::string("null")) + "}";
        std::string expName = RemoteVars::IsRegistered("expName") ? RemoteVars::Get<std::string>("expName") : std::string();
        if (expName.find_first_not_of(" \t\r\n") != std::string::npos) t += ",\"force\":\"control\"";
    }
    return t + "}";
}

void MABController::SendRequest(const std::string& experimentName) {
    const auto& settings = Engine::Settings::Active();
    std::string keyText = settings.Get("mabTokenKey");
    auto fernet = Engine::Fernet::FromKey(keyText);
    auto rsa = Engine::RsaPublicKey::FromXml(publicKeyXML.empty() ? settings.Get("mabPublicKey") : publicKeyXML);
    std::optional<Engine::Bytes> wrapped = rsa ? rsa->Encrypt(Engine::AsBytes(keyText)) : std::nullopt;
    if (!fernet || !wrapped) {
        Fail("Categorical MAB request failed: the token key or the service's public key is unusable.");
        return;
    }
    std::string token = fernet->Encrypt(Engine::AsBytes(RequestText(experimentName)), realUnixSeconds());
    std::string body = "{\"inputs\":{\"data\":[" + compact(Engine::Base64::Encode(Engine::AsBytes(token))) +
                       "],\"key\":" + compact(Engine::Base64::Encode(*wrapped)) + "}}";
    std::string base = settings.Get("mabServiceUrl");
    while (!base.empty() && base.back() == '/') base.pop_back();
    Engine::HttpRequest request = Engine::HttpRequest::Post(base + kServicePath, std::move(body), "application/json");
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.totalTimeoutMs = kTimeoutMs;
    request.maxReplyBytes = kMaxReplyBytes;
    request_ = Engine::HttpClient::Get().Send(std::move(request), [this, experimentName](const Engine::HttpResponse& r) {
        if (r.ok()) ProcessData(experimentName, r.body);
        else Fail("Categorical MAB request failed: " + r.error);
    });
}

Json MABController::AdditionalData(const std::string& experimentName) {
    return {{"experiment_name", lower(experimentName)}, {"endpoint_name", endpoint_name}};
}

void MABController::Fail(const std::string& message) {
    Engine::Log::Error(message);
    Send("error", {{"type", "Error"}, {"message", message}, {"additionalData", AdditionalData(INTERSTITIAL_EXPERIMENT_NAME)}});
}

void MABController::ProcessData(const std::string& experimentName, const std::string& message) {
    auto errorEvent = [&](const std::string& text) {
        Send("error", {{"type", "Error"}, {"message", text}, {"additionalData", AdditionalData(experimentName)}});
    };
    try {
        std::string why;
        auto response = ParseResponseData(message, &why);
        if (!response) throw std::runtime_error("the reply " + why);
        // Decrypt: the token's text, possibly wrapped in extra quotes, in standard Base64.
        std::string plain;
        {
            std::string stripped;
            for (char c : response->response)
                if (c != '"') stripped += c;
            auto tokenText = Engine::Base64::Decode(stripped);
            auto fernet = Engine::Fernet::FromKey(Engine::Settings::Active().Get("mabTokenKey"));
            std::optional<Engine::Bytes> bytes;
            if (tokenText && fernet) bytes = fernet->Decrypt(Engine::AsText(*tokenText), kMaxTokenAgeSeconds, realUnixSeconds());
            if (bytes) plain = Engine::AsText(*bytes);
            else
                Engine::Log::Error("Error decrypting Categorical MAB model data: the token is not Base64, was not made with "
                                   "our key, or is older than " + std::to_string(kMaxTokenAgeSeconds) + " s.");
        }
        std::optional<MABIntersData> data;
        if (!plain.empty()) {
            data = ParseMABIntersData(plain, &why);
            if (!data) throw std::runtime_error("the answer " + why);
        }
        if (results_.count(experimentName)) throw std::runtime_error("an answer for " + experimentName + " is held already");
        if (data) results_[experimentName] = *data;
        const MABIntersData* d = data ? &*data : nullptr;
        const MABIntersDataResult* first = firstResult(d);

        Json answer = {{"model_name", orPlaceholder(d, &MABIntersData::model_name, "model_name")},
                       {"variant", first && !first->variant.empty() ? first->variant : "null data, result, or variant"},
                       {"arm_id", first && !first->arm_id.is_null() ? first->arm_id : Json("null data, result or arm_id")},
                       {"request_id", orPlaceholder(d, &MABIntersData::request_id, "request_id")}};
        if (d && !d->user_segment.empty()) answer["user_segment"] = d->user_segment;
        Send("globalData", {{lower(experimentName), answer}});

        if (d && !d->error.empty()) {
            Engine::Log::Error("Response error: " + d->error);
            errorEvent(d->error);
        }
        if (d) {
            SendCohort(experimentName);
            Json picks = Json::object();
            if (first)
                for (const auto& [name, pick] : first->picks)
                    picks[name] = {{"pick_id", pick.pick_id}, {"value", pick.value}, {"value_unit", pick.value_unit}};
            std::string userId = GetIdentifier();
            Json output = {{"arm_id", first && !first->arm_id.is_null() ? first->arm_id : Json(0)},
                           {"request_id", orPlaceholder(d, &MABIntersData::request_id, "request_id")},
                           {"from_cache", first ? first->from_cache : false},
                           {"picks", picks}};
            Json input;
            if (Version() == 1) {
                input = {{"idfv", userId}, {"experiment_name", lower(experimentName)}};
            } else if (Version() == 2) {
                input = {{"user_id", userId}, {"experiment_name", lower(experimentName)}};
                output["user_segment"] = orPlaceholder(d, &MABIntersData::user_segment, "user_segment");
            }
            if (!input.is_null())
                Send("prediction", {{"modelName", orPlaceholder(d, &MABIntersData::model_name, "model_name")},
                                    {"modelVersion", orPlaceholder(d, &MABIntersData::model_version, "model_version")},
                                    {"modelInput", compact(input)},
                                    {"modelOutput", compact(output)},
                                    {"additionalData", AdditionalData(experimentName)}});
        } else {
            Engine::Log::Error("Error decrypting the data");
            errorEvent("deserialization_error");
        }
        Send("debug", {{"message", "prediction_request"}, {"additionalData", AdditionalData(experimentName)}});
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Caught process data exception: ") + e.what());
        errorEvent("deserialization_exception");
    }
    isInitialized_ = true;
}

void MABController::SendCohort(const std::string& experimentName) {
    if (!SuiteInitialized()) {
        savedExperimentName_ = experimentName;
        return;
    }
    const MABIntersDataResult* first = firstResult(GetResults(experimentName));
    Send("cohort", {{"experiment", lower(experimentName)},
                    {"variant", first && !first->variant.empty() ? first->variant : "null data, result, or variant"}});
}

void MABController::Update() {
    if (!savedExperimentName_.empty() && SuiteInitialized()) {
        std::string name = std::move(savedExperimentName_);
        savedExperimentName_.clear();
        SendCohort(name);
    }
}

void MABController::OnDestroy() {
    request_.Cancel();
    SceneSingleton::OnDestroy();
}

void MABController::ApplyMABToRemoteVars() {
    const MABIntersData* data = GetResults(INTERSTITIAL_EXPERIMENT_NAME);
    if (!data || data->status != "ok") return;
    // Every pick is checked before any is applied: an answer with one pick out of range changes nothing.
    auto cooldownSeconds = [](const ExperimentalInterstitial& p) -> std::optional<std::int64_t> {
        if (p.value_unit == "s") return p.value;
        if (p.value_unit == "m") return static_cast<std::int64_t>(p.value) * 60;
        return std::nullopt;  // another unit: the pick is ignored
    };
    for (const auto& result : data->result)
        for (const auto& [name, pick] : result.picks) {
            bool bad = false;
            if (name == "interstitial.cooldown") {
                auto s = cooldownSeconds(pick);
                bad = s && (*s < kMinCooldownSeconds || *s > kMaxCooldownSeconds);
            } else if (name == "interstitial.level") {
                bad = pick.value < kMinInterstitialLevel || pick.value > kMaxInterstitialLevel;
            }
            if (bad) {
                Engine::Log::Error("The experiment answer's pick " + name + " of " + std::to_string(pick.value) + " " +
                                   pick.value_unit + " is out of range; no pick was applied.");
                return;
            }
        }
    for (const auto& result : data->result)
        for (const auto& [name, pick] : result.picks) {
            if (name == "interstitial.cooldown") {
                if (auto s = cooldownSeconds(pick)) {
                    verbose("Forcing adsInterstitialDelay to " + std::to_string(*s) + "s");
                    RemoteVars::ForceSet("ads", "interstitial_delay", static_cast<std::int32_t>(*s));
                }
            } else if (name == "interstitial.level") {
                verbose("Forcing interstitialMinLevel to " + std::to_string(pick.value));
                RemoteVars::ForceSet("interstitial", "min_level", pick.value);
            }
        }
}

void MABController::Describe(Engine::TypeBuilder& t) { t.Field("publicKeyXML", &MABController::publicKeyXML); }

}  // namespace Qel
