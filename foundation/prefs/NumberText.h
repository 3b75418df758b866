#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Dorvel {

// Numbers as text in one convention for every machine: "." decimals, "-" sign, no locale involved.
class NumberText {
public:
    static std::string Int(std::int64_t value);
    // General format, at most 7 significant digits; exponent form ("1E+07", "1E-05") for very large or
    // small values; "NaN", "Infinity", "-Infinity" for the special values.
    static std::string Float(float value);
    // Whole number with "," between groups of three digits ("1,234,567").
    static std::string Grouped(std::int64_t value);

    // Surrounding blanks and one leading sign allowed; nothing on overflow or any other character.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    // decimalSeparator is '.' or ','; the other character is not accepted. Blanks, a sign, an exponent
    // and the special names are.
    static std::optional<float> ParseFloat(std::string_view text, char decimalSeparator = '.');
    // "True"/"False" in any letter case, blanks around allowed.
    static std::optional<bool> ParseBool(std::string_view text);

    // Letter case without locale: ASCII letters only, the same on every machine.
    static char ToUpperInvariant(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    static std::string ToLowerInvariant(std::string_view text);
    static std::string_view Trim(std::string_view text);
};

}  // namespace Dorvel
