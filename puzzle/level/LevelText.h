#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Water {

// One object of a level text: template name, pose text, record JSON (or empty).
struct LevelEntry {
    std::string templateName;
    std::string transformData;
    std::string itemData;
    bool operator==(const LevelEntry&) const = default;
};

// The level text format: fields split at every "|" (no escaping, empty fields kept), taken three by three;
// a last group of one or two fields is ignored.
class LevelText {
public:
    static std::vector<LevelEntry> Split(std::string_view text);
    static std::string Join(const std::vector<LevelEntry>& entries);
};

}  // namespace Water
