#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Json.h"

namespace Dorvel {

// A named-settings asset: named texts, ints and floats.
class Settings {
public:
    template <class T>
    struct Item {
        std::string name;
        T value{};
    };
    using StringItem = Item<std::string>;
    using IntItem = Item<int>;
    using FloatItem = Item<float>;

    std::vector<StringItem> strings;
    std::vector<IntItem> ints;
    std::vector<FloatItem> floats;

    // Reads {"strings": [{"name", "value"}], "ints": [...], "floats": [...]} from a resource path;
    // damaged entries are logged and skipped. Null when the file is missing or not an object.
    static std::shared_ptr<Settings> Load(const std::string& path);
    static std::shared_ptr<Settings> FromJson(const Engine::Json& json, const std::string& source);

    // Copies the arrays into the lookup maps; a later item of the same name wins.
    void Build();

    std::optional<std::string> GetString(const std::string& name) const;  // absent for an unknown name
    int GetInt(const std::string& name) const;                            // 0 for an unknown name
    float GetFloat(const std::string& name) const;                        // 0 for an unknown name

private:
    std::map<std::string, std::string> stringDict_;
    std::map<std::string, int> intDict_;
    std::map<std::string, float> floatDict_;
};

}  // namespace Dorvel
