#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Json.h"

namespace Qel {

// The experiment service's answer records; JSON member names are the field names.
struct ResponseData {
    std::string response;  // standard Base64 of a token's text
};

struct ExperimentalInterstitial {
    std::string pick_id;
    std::int32_t value = 0;
    std::string value_unit;
};

struct MABIntersDataResult {
    Engine::Json arm_id;  // any JSON value; null when absent
    float arm_weight = 0;
    std::string variant;
    bool from_cache = false;
    // Pick names in the answer's order, each with its pick.
    std::vector<std::pair<std::string, ExperimentalInterstitial>> picks;
};

struct MABIntersData {
    std::string ts;
    std::string model_name;
    std::string model_version;
    std::vector<MABIntersDataResult> result;
    std::string experiment_name;
    std::string user_segment;
    std::string request_id;
    std::string status;
    std::string error;
};

// Reads the records from JSON text. Missing members take their defaults (null texts read empty); a
// member of the wrong type fails the whole record, with the reason in why.
std::optional<ResponseData> ParseResponseData(const std::string& text, std::string* why = nullptr);
std::optional<MABIntersData> ParseMABIntersData(const std::string& text, std::string* why = nullptr);

}  // namespace Qel
