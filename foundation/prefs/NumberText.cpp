/*
 * Turns numbers into text and back without using the user's locale. Formatting always gives a
 * string; parsing trims blanks, must use up the whole remaining text and returns nullopt for
 * anything malformed. Trim and ToLowerInvariant are the shared first steps of the parsers.
 */
#include "foundation/prefs/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Dorvel {

std::string NumberText::Int(std::int64_t value) { return std::to_string(value); }

std::string NumberText::Float(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // At most seven significant digits, trailing zeros dropped: 0.1f gives "0.1", and 16777216
    // gives "1.677722e+07" before the letter is changed.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string s(buf, res.ptr);
    // "1e+07" -> "1E+07": the exponent letter as the store always wrote it.
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string NumberText::Grouped(std::int64_t value) {
    // Negating the lowest 64-bit value would overflow, so one is added before the negation and
    // again after it, unsigned: -5 becomes 4, then 5.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ull : static_cast<unsigned long long>(value));
    std::string out;
    int n = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++n) {
        // Digits are read from the right, with a comma before the fourth, seventh and so on:
        // 1234567 becomes 1,234,567.
        if (n && n % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
    }
    return value < 0 ? "-" + out : out;
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view NumberText::Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Only ASCII letters change; bytes of other UTF-8 characters are kept.
std::string NumberText::ToLowerInvariant(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    text = NumberText::Trim(text);
    // from_chars takes a minus but no plus, so the plus is removed here; a second sign, as in
    // "+-5", is refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses trailing characters ("12a") and values beyond the type, such as 2147483648 for 32
    // bits.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> NumberText::ParseInt32(std::string_view text) { return parseInteger<std::int32_t>(text); }
std::optional<std::int64_t> NumberText::ParseInt64(std::string_view text) { return parseInteger<std::int64_t>(text); }

std::optional<float> NumberText::ParseFloat(std::string_view text, char decimalSeparator) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    std::string_view body = text;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity" || body == "∞") return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (body == "NaN") return std::numeric_limits<float>::quiet_NaN();
    std::string s(body);
    const char other = decimalSeparator == '.' ? ',' : '.';
    for (char& c : s) {
        // The other separator is refused, not read as grouping: with '.' as decimal separator,
        // "1,234" fails.
        if (c == other) return std::nullopt;
        if (c == decimalSeparator) c = '.';
        // from_chars takes no sign after the start, and no hex or named values here.
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) return std::nullopt;
    }
    // The sign is already removed, so this catches a lone sign and a doubled one; from_chars
    // itself would accept a second minus.
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    // Parsed as double first: beyond float's range the value becomes infinity or zero, as a cast gives.
    double wide = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), wide, std::chars_format::general);
    if (res.ptr != s.data() + s.size()) return std::nullopt;
    if (res.ec == std::errc::result_out_of_range) {
        auto e = s.find_first_of("eE");
        // from_chars leaves the value unset when out of range, so the exponent's sign decides:
        // "1e400" gives infinity, "1e-400" gives zero.
        bool bigExponent = e != std::string::npos && e + 1 < s.size() && s[e + 1] != '-';
        wide = bigExponent ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    auto value = static_cast<float>(wide);
    return negative ? -value : value;
}

// Accepts true and false in any letter case with blanks around them; "1" or "yes" gives nullopt.
std::optional<bool> NumberText::ParseBool(std::string_view text) {
    std::string t = ToLowerInvariant(Trim(text));
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

}  // namespace Dorvel
