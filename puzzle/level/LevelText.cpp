/*
 * Converts between a level's flat text and its list of entries. Neither direction checks what the
 * fields hold, so a "|" inside a field given to Join shifts the fields after it when Split reads
 * the text back.
 */
#include "puzzle/level/LevelText.h"

namespace Water {

std::vector<LevelEntry> LevelText::Split(std::string_view text) {
    std::vector<LevelEntry> out;
    if (text.empty()) return out;
    std::string fields[3];
    int counter = 0;
    size_t start = 0;
    while (true) {
        size_t bar = text.find('|', start);
        std::string_view field = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        fields[counter] = std::string(field);
        // "a|b||c" gives one entry {a, b, ""}; the lone "c" stays in `fields` and is dropped.
        if (++counter == 3) {
            out.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2])});
            counter = 0;
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

std::string LevelText::Join(const std::vector<LevelEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += '|';
        out += entries[i].templateName;
        out += '|';
        out += entries[i].transformData;
        out += '|';
        out += entries[i].itemData;
    }
    return out;
}

}  // namespace Water
