#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers of level texts: "." decimals whatever the locale, a leading sign, a fraction and an exponent.
namespace Water::Items {

// A finite 32-bit float, or nullopt for anything else (empty, junk after the number, inf, nan, overflow).
std::optional<float> ParseFloat(std::string_view text);
// The shortest text that reads back as the same float.
std::string FormatFloat(float value);
// Splits at every single space; consecutive spaces give empty fields.
std::vector<std::string_view> SplitPoseText(std::string_view text);
// The shortest double that prints as the float's own digits (keeps 0.1f as 0.1 in JSON).
double TidyFloat(float value);

}  // namespace Water::Items
