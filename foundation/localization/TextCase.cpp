/*
 * Changes the case of UTF-8 text one code point at a time. Both public functions hand Convert a
 * mapping; it decodes each character, maps it and encodes the result, so a character's byte length
 * may change. ASCII is mapped by arithmetic, the rest through one shared locale object.
 */
#include "foundation/localization/TextCase.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace Dorvel {

namespace {

// The C.UTF-8 character table carries the full Unicode case mapping and ignores the user's settings.
locale_t Utf8Ctype() {
    // Created on the first call and kept for the run. If creation fails it is null, and Convert
    // then leaves non-ASCII letters as they are.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

// Decodes one code point at i; returns its byte length, or 0 for an invalid sequence.
int Decode(std::string_view s, size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // (0x80 to 0xBF) cannot start a character and gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives
        // 0xE9.
        cp = (cp << 6) | (c & 0x3f);
    }
    return len;
}

// The reverse of Decode: 0xE9 is below 0x800 and becomes C3 A9.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

template <class Map>
std::string Convert(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    locale_t loc = Utf8Ctype();
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        int len = Decode(text, i, cp);
        if (len == 0) {
            // Only one byte is skipped, so a valid character right after a broken one is still
            // converted.
            out += text[i++];
            continue;
        }
        char32_t mapped = cp;
        // The null locale must not reach towupper_l or towlower_l; the true flag makes the mapping
        // return before using it.
        if (cp < 0x80) mapped = map(static_cast<wint_t>(cp), static_cast<locale_t>(0), true);
        else if (loc) mapped = map(static_cast<wint_t>(cp), loc, false);
        Encode(mapped, out);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace

std::string ToUpperText(std::string_view text) {
    return Convert(text, [](wint_t c, locale_t loc, bool ascii) -> char32_t {
        if (ascii) return c >= 'a' && c <= 'z' ? c - 32 : c;
        return static_cast<char32_t>(towupper_l(c, loc));
    });
}

std::string ToLowerText(std::string_view text) {
    return Convert(text, [](wint_t c, locale_t loc, bool ascii) -> char32_t {
        if (ascii) return c >= 'A' && c <= 'Z' ? c + 32 : c;
        return static_cast<char32_t>(towlower_l(c, loc));
    });
}

}  // namespace Dorvel
