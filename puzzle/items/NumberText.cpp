/*
 * Converts floats to and from text with from_chars and to_chars, which ignore the locale, and
 * splits pose texts into fields.
 */
#include "puzzle/items/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Water::Items {

std::optional<float> ParseFloat(std::string_view text) {
    // from_chars does not accept a leading plus, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1.5x" fails; from_chars does accept "inf" and "nan",
    // hence the finite test.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

std::vector<std::string_view> SplitPoseText(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t space = text.find(' ', start);
        // The fields are views into the caller's text, which must outlive them. "1  2" gives "1",
        // "" and "2"; an empty text gives one empty field.
        out.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return out;
}

// Widening 0.1f directly gives about 0.10000000149; going through the text "0.1" gives the double
// 0.1. Infinity and nan become 0.
double TidyFloat(float value) {
    if (!std::isfinite(value)) return 0;
    std::string text = FormatFloat(value);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

}  // namespace Water::Items
