/*
 * Parses hex colour strings, returning the fallback whole on a bad prefix, length or digit, never
 * a partly read colour.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace Engine {
namespace {
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::FromHex(const char* hex, Color fallback) {
    if (!hex || hex[0] != '#') return fallback;
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return fallback;
    // Alpha stays 1 when only six digits are given. In "#ff8000" the pair "80" is 8 * 16 + 0 =
    // 128, stored as about 0.502.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = hexDigit(hex[1 + i * 2]), lo = hexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return fallback;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

Color Color::FromHex(const char* hex) { return FromHex(hex, Color{}); }

}  // namespace Engine
