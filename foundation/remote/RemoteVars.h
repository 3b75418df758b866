#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace Dorvel {

// The registry of tunable values. Each id is registered once per launch with a default and a lock flag:
// a locked variable starts every launch from its default, an unlocked one from its last forced value
// (kept in the store under "RemoteVars_" + id). Every value is one text read as the type asked.
// Supported types: std::int32_t, std::int64_t, float, std::string.
class RemoteVars {
public:
    static constexpr const char* PrefsRemoteVarsFormat = "RemoteVars_{0}";

    // False (and an error logged) when the id is registered already; the first registration stays.
    template <class T>
    static bool Add(const std::string& id, const T& defaultValue, bool lockToDefault) {
        return AddText(id, ToText(defaultValue), lockToDefault);
    }
    template <class T>
    static bool Add(const std::string& id, const std::string& name, const T& defaultValue, bool lockToDefault) {
        return Add<T>(ConvertLegacyId(id, name), defaultValue, lockToDefault);
    }
    // An unregistered id logs "RemoteVars <id> does not exist." and gives 0 or the empty text; a text that
    // does not convert to T logs an error and gives the same.
    template <class T>
    static T Get(const std::string& id);
    template <class T>
    static T Get(const std::string& id, const std::string& name) {
        return Get<T>(ConvertLegacyId(id, name));
    }
    // The value of a registered id, else the fallback, without a log: for tunables a build or test may
    // leave unregistered.
    template <class T>
    static T GetOr(const std::string& id, const T& fallback) {
        return IsRegistered(id) ? Get<T>(id) : fallback;
    }
    template <class T>
    static void ForceSet(const std::string& id, const T& value) {
        ForceSetText(id, ToText(value));
    }
    template <class T>
    static void ForceSet(const std::string& id, const std::string& name, const T& value) {
        ForceSet<T>(ConvertLegacyId(id, name), value);
    }

    static bool IsRegistered(const std::string& id);
    static std::string GetSecurePrefsKey(const std::string& id) { return "RemoteVars_" + id; }
    // ("ads", "interstitial_repeat") -> "adsInterstitialRepeat"; letter case without locale.
    static std::string ConvertLegacyId(const std::string& id, const std::string& name);
    static void ToCamelCase(std::string& builder, const std::string& text, std::size_t startIndex);
    // One information log: every id, a tab and its default, a line feed, in registration order.
    static void LogAllVariables();
    static std::string ListAllVariables();
    // Passes every variable through callback(id, current text) and stores the results.
    static void Load(const std::function<std::string(const std::string& id, const std::string& text)>& callback);
    // Empties the registry (a new launch in the same process, tests).
    static void Reset();

    static std::string ToText(std::int32_t v);
    static std::string ToText(std::int64_t v);
    static std::string ToText(float v);
    static std::string ToText(double v) { return ToText(static_cast<float>(v)); }
    static std::string ToText(const std::string& v) { return v; }
    static std::string ToText(const char* v) { return v; }

private:
    static bool AddText(const std::string& id, const std::string& text, bool lockToDefault);
    static void ForceSetText(const std::string& id, const std::string& text);
    // The current text, or nothing with the "does not exist" error logged.
    static const std::string* Find(const std::string& id);
    static void LogBadValue(const std::string& id, const char* type);
    static bool ParseInto(const std::string& text, std::int32_t& out);
    static bool ParseInto(const std::string& text, std::int64_t& out);
    static bool ParseInto(const std::string& text, float& out);
};

template <class T>
T RemoteVars::Get(const std::string& id) {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>);
    const std::string* text = Find(id);
    if (!text) return T{};
    if constexpr (std::is_same_v<T, std::string>) {
        return *text;
    } else {
        T out{};
        if (!ParseInto(*text, out)) {
            LogBadValue(id, std::is_same_v<T, float> ? "float" : "whole number");
            return T{};
        }
        return out;
    }
}

}  // namespace Dorvel
