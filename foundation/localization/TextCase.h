#pragma once
#include <string>
#include <string_view>

namespace Dorvel {

// Letter case of UTF-8 text by Unicode's simple case mapping, the same on every machine whatever its
// locale (accented Latin, Greek and Cyrillic letters change; CJK text is left as it is). Invalid
// UTF-8 bytes are copied unchanged.
std::string ToUpperText(std::string_view text);
std::string ToLowerText(std::string_view text);

}  // namespace Dorvel
