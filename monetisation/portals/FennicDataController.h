#pragma once
#include <string>

namespace Qel {

// The first web portal's key-value store; on this edition it is the device preference store, saved at
// once on every write. The game's own progress never goes through it.
class FennicDataController {
public:
    static inline bool fennicInitialized = false;

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

// A class-load hook of the web edition that does nothing here.
struct ResolveMinimalLog {};

}  // namespace Qel
