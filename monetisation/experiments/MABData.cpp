#include "monetisation/experiments/MABData.h"

#include <climits>
#include <stdexcept>

namespace Qel {

namespace {

// Reads members by name; a wrong type throws, which the parse functions turn into a refusal.
struct Reader {
    const Engine::Json& object;

    const Engine::Json* find(const char* name) const {
        auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    void text(const char* name, std::string& out) const {
        if (auto* v = find(name)) {
            if (!v->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a text");
            out = v->get<std::string>();
        }
    }
    void boolean(const char* name, bool& out) const {
        if (auto* v = find(name)) {
            if (!v->is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" is not true or false");
            out = v->get<bool>();
        }
    }
    void real(const char* name, float& out) const {
        if (auto* v = find(name)) {
            if (!v->is_number()) throw std::runtime_error(std::string("\"") + name + "\" is not a number");
            out = v->get<float>();
        }
    }
    void int32(const char* name, std::int32_t& out) const {
        if (auto* v = find(name)) {
            if (!v->is_number_integer() || (v->is_number_unsigned() && v->get<std::uint64_t>() > INT32_MAX) ||
                (!v->is_number_unsigned() && (v->get<std::int64_t>() < INT32_MIN || v->get<std::int64_t>() > INT32_MAX)))
                throw std::runtime_error(std::string("\"") + name + "\" is not a 32-bit whole number");
            out = static_cast<std::int32_t>(v->get<std::int64_t>());
        }
    }
};

std::optional<Engine::Json> object(const std::string& text, std::string* why) {
    Engine::Json json = Engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (why) *why = "it is not a JSON object";
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::optional<ResponseData> ParseResponseData(const std::string& text, std::string* why) {
    auto json = object(text, why);
    if (!json) return std::nullopt;
    try {
        ResponseData out;
        Reader{*json}.text("response", out.response);
        return out;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

std::optional<MABIntersData> ParseMABIntersData(const std::string& text, std::string* why) {
    auto json = object(text, why);
    if (!json) return std::nullopt;
    try {
        MABIntersData out;
        Reader r{*json};
        r.text("ts", out.ts);
        r.text("model_name", out.model_name);
        r.text("model_version", out.model_version);
        r.text("experiment_name", out.experiment_name);
        r.text("user_segment", out.user_segment);
        r.text("request_id", out.request_id);
        r.text("status", out.status);
        r.text("error", out.error);
        if (auto* list = r.find("result")) {
            if (!list->is_array()) throw std::runtime_error("\"result\" is not a list");
            for (const auto& item : *list) {
                if (!item.is_object()) throw std::runtime_error("a result is not an object");
                MABIntersDataResult res;
                Reader ri{item};
                if (auto* arm = ri.find("arm_id")) res.arm_id = *arm;
                ri.real("arm_weight", res.arm_weight);
                ri.text("variant", res.variant);
                ri.boolean("from_cache", res.from_cache);
                if (auto* picks = ri.find("picks")) {
                    if (!picks->is_object()) throw std::runtime_error("\"picks\" is not an object");
                    for (const auto& [name, value] : picks->items()) {
                        if (!value.is_object()) throw std::runtime_error("the pick \"" + name + "\" is not an object");
                        ExperimentalInterstitial pick;
                        Reader rp{value};
                        rp.text("pick_id", pick.pick_id);
                        rp.int32("value", pick.value);
                        rp.text("value_unit", pick.value_unit);
                        res.picks.emplace_back(name, pick);
                    }
                }
                out.result.push_back(std::move(res));
            }
        }
        return out;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

}  // namespace Qel
