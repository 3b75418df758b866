#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"

namespace Dorvel {

// The cloud key-value store. This platform has none: writes do nothing, reads find nothing and every
// synchronise fails.
class CloudPrefs {
public:
    static void SetBytes(const std::string&, Engine::ByteView) {}
    static std::optional<Engine::Bytes> GetBytes(const std::string&) { return std::nullopt; }
    static bool Synchronize() { return false; }
    static void Clear() {}
    static void SetString(const std::string&, const std::string&) {}
    static std::string GetString(const std::string&) { return {}; }
    static void SetLong(const std::string&, std::int64_t) {}
    static std::int64_t GetLong(const std::string&) { return 0; }
    static void SetFloat(const std::string&, float) {}
    static float GetFloat(const std::string&) { return 0; }
};

}  // namespace Dorvel
