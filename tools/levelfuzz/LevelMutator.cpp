/*
 * Makes damaged level texts out of seed texts. Next copies a random seed, lets Mutate change it
 * one to four times and cuts the result to the caller's limit. The edits work on raw text, with
 * '|' between fields, three fields to an item and JSON found by its punctuation, so they also work
 * on text that an earlier edit has already broken. Random choices go through Pick on one shared
 * generator, so adding or reordering a draw changes the texts that follow.
 */
#include "tools/levelfuzz/LevelMutator.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ToolsLevelFuzz {

namespace {

// Many entries sit at or just past a limit: 2147483648 is one more than a signed 32-bit integer
// holds, and 1e39 overflows a float but not a double. "1 2" puts an extra number into a list
// separated by spaces.
constexpr std::array kNumbers{
    "0", "-0", "1", "-1", "0.0000001", "-0.0000001", "1e-30", "1e-45", "3.4e38", "-3.4e38", "1e39", "1e30",
    "-1e30", "1e9", "-1e9", "2147483647", "2147483648", "-2147483649", "9223372036854775808", "100000",
    "65535", "nan", "NaN", "inf", "-inf", "Infinity", "1e", "--1", "+", ".", "0x10", "1,5", "", " ", "1 2",
    "1e308", "4.9e-324", "0.5", "360", "370", "-720", "1000", "5000", "12345678901234567890",
};

// Each entry is valid JSON by itself, so a reader gets past the syntax and meets a wrong type or
// size. The doubled backslash in the last one keeps the escape as text; a real zero byte would end
// the C string early.
constexpr std::array kValues{
    "null", "true", "false", "\"\"", "\"text\"", "[]", "{}", "[1,2,3]", "{\"x\":1}", "{\"x\":1e30,\"y\":1e30}",
    "{\"x\":0,\"y\":0}", "{\"x\":\"a\",\"y\":[]}", "[{\"x\":0,\"y\":0}]", "[{},{},{}]", "\"\\u0000\"",
};

constexpr std::array kTemplates{
    "Metadata", "Pipe", "Glass", "Board", "BoardStatic", "Balloon", "Fish", "Key", "Label", "Capsule1",
    "CapsuleStatic1", "ConveyorStatic", "PinBoard1", "PinShape3", "PowerGenerator", "PinwheelPower1",
    "Pinwheel", "Mooncake", "TutorialMooncake1", "Turbine1", "LightBulb", "Spike", "Ball1", "Star2",
    "HotBoardStatic", "FreezeBoardStatic", "DisabledZone1", "LidStatic", "Ice", "Drop", "Line",
    "LineCollider", "Hint", "Steam", "Scene/PlayField", "../Scenes/Game", "/etc/passwd", "", "NoSuchItem",
};

// The cast is needed because earlier edits can leave bytes above 127, and isdigit is undefined for
// a negative char.
bool IsNumberChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == '+'; }

}  // namespace

LevelMutator::LevelMutator(std::vector<std::string> seeds, std::uint64_t seed) : seeds_(std::move(seeds)), random_(seed) {
    // Next and Splice index seeds_ with Pick(size), which returns 0 for an empty list, so one
    // entry must exist.
    if (seeds_.empty()) seeds_.push_back("");
}

std::size_t LevelMutator::Pick(std::size_t n) {
    // Without this, n - 1 would wrap round to the largest size_t. The 0 returned is no valid index
    // into an empty container, so callers check for that first.
    if (n == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

std::string LevelMutator::HostileNumber() { return kNumbers[Pick(kNumbers.size())]; }

std::string LevelMutator::HostileValue() {
    if (Pick(2) == 0) return HostileNumber().empty() ? "0" : HostileNumber();
    return kValues[Pick(kValues.size())];
}

std::string LevelMutator::TemplateName() { return kTemplates[Pick(kTemplates.size())]; }

std::string LevelMutator::Next(std::size_t maxBytes) {
    std::string text = seeds_[Pick(seeds_.size())];
    std::size_t count = 1 + Pick(4);
    for (std::size_t i = 0; i < count; ++i) Mutate(text);
    // Cut only after the last edit, since copying or splicing can grow the text well past the
    // limit. The cut may fall inside a field.
    if (text.size() > maxBytes) text.resize(maxBytes);
    return text;
}

void LevelMutator::ReplaceNumber(std::string& text) {
    // A run of number characters at a random place, replaced whole.
    std::vector<std::size_t> starts;
    // Only the first digit of a run counts, so "12.5" gives one start, not three. Digits in names
    // count too: "Ball1" offers its 1.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i])) && (i == 0 || !IsNumberChar(text[i - 1]))) starts.push_back(i);
    if (starts.empty()) return;
    std::size_t begin = starts[Pick(starts.size())];
    if (begin > 0 && text[begin - 1] == '-') --begin;
    std::size_t end = begin;
    while (end < text.size() && IsNumberChar(text[end])) ++end;
    text.replace(begin, end - begin, HostileNumber());
}

void LevelMutator::ReplaceJsonValue(std::string& text) {
    // The value after a random ':' up to the next ',' or '}' (flat values only).
    std::vector<std::size_t> colons;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ':') colons.push_back(i);
    if (colons.empty()) return;
    std::size_t begin = colons[Pick(colons.size())] + 1;
    // A nested object is cut at its first comma: in {"pos":{"x":1,"y":2}}, putting null after the
    // first colon gives {"pos":null,"y":2}}, with one brace too many.
    std::size_t end = text.find_first_of(",}", begin);
    if (end == std::string::npos) end = text.size();
    text.replace(begin, end - begin, HostileValue());
}

void LevelMutator::DropJsonMember(std::string& text) {
    std::vector<std::size_t> quotes;
    // Written as i + 1 < size because size() - 1 would wrap round on an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] == '{' || text[i] == ',') && text[i + 1] == '"') quotes.push_back(i + 1);
    if (quotes.empty()) return;
    std::size_t begin = quotes[Pick(quotes.size())];
    std::size_t end = text.find_first_of(",}", begin);
    if (end == std::string::npos) return;
    // The comma goes with its member, so dropping a from {"a":1,"b":2} leaves {"b":2}. Dropping b
    // stops at the brace and leaves {"a":1,}, with a stray comma.
    if (text[end] == ',') ++end;
    text.erase(begin, end - begin);
}

void LevelMutator::CopyTriplets(std::string& text) {
    // One item copied many times over: the size that once made a level run for minutes.
    std::vector<std::size_t> bars{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '|') bars.push_back(i + 1);
    if (bars.size() < 4) return;
    // bars holds the start of each field, and an item begins at every third one. With 7 starts, (7
    // - 1) / 3 = 2, so first is 0 or 3 and bars[first + 3] exists.
    std::size_t first = Pick((bars.size() - 1) / 3) * 3;
    std::size_t begin = bars[first], end = first + 3 < bars.size() ? bars[first + 3] : text.size();
    std::string item = text.substr(begin, end - begin);
    if (item.empty()) return;
    if (item.back() != '|') item += '|';
    // One time in four the range is 1 to 2000 copies, otherwise 1 to 40.
    std::size_t copies = 1 + Pick(Pick(4) == 0 ? 2000 : 40);
    std::string many;
    // The size is tested before each copy, so the block can pass 48 KiB by less than one item: a
    // 60-byte item stops at 820 copies, 49200 bytes.
    for (std::size_t i = 0; i < copies && many.size() < 48 * 1024; ++i) many += item;
    text.insert(begin, many);
}

void LevelMutator::Splice(std::string& text) {
    const std::string& other = seeds_[Pick(seeds_.size())];
    // The + 1 lets either cut fall at the very end, so the head may be the whole text and the tail
    // may be empty.
    std::size_t cut = Pick(text.size() + 1), from = Pick(other.size() + 1);
    text = text.substr(0, cut) + other.substr(from);
}

void LevelMutator::Mutate(std::string& text) {
    // Numbers own two of the 14 cases and so come up twice as often as any other edit. An edit
    // that finds nothing to work on leaves the text as it is.
    switch (Pick(14)) {
        case 0: text.resize(Pick(text.size() + 1)); break;                                  // cut short
        case 1: text.insert(Pick(text.size() + 1), 1, '|'); break;                          // stray separator
        case 2: {                                                                            // lost separator
            std::size_t at = text.find('|', Pick(text.size() + 1));
            if (at != std::string::npos) text.erase(at, 1);
            break;
        }
        case 3: case 4: ReplaceNumber(text); break;
        case 5: ReplaceJsonValue(text); break;
        case 6: DropJsonMember(text); break;
        case 7: {                                                                            // binary bytes
            std::size_t n = 1 + Pick(8), at = Pick(text.size() + 1);
            std::string bytes;
            for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(Pick(256));
            text.insert(at, bytes);
            break;
        }
        case 8: CopyTriplets(text); break;
        case 9: {                                                                            // another template
            std::size_t end = text.find('|');
            std::size_t start = 0;
            // Skips up to 11 items. In "Pipe|p|j|Glass|q|k", k = 1 moves start from 0 to 9 and end
            // from 4 to 14, which selects "Glass".
            for (std::size_t k = Pick(12); k > 0 && end != std::string::npos; --k) {
                start = text.find('|', end + 1);
                if (start == std::string::npos) break;
                start = text.find('|', start + 1);
                if (start == std::string::npos) break;
                ++start;
                end = text.find('|', start);
            }
            // When the text runs out while skipping, start or end is npos, and this test then
            // leaves the text unchanged.
            if (end != std::string::npos && start <= end) text.replace(start, end - start, TemplateName());
            break;
        }
        case 10: Splice(text); break;
        case 11: {                                                                           // a byte flipped
            // Exactly one bit is flipped, so the byte is sure to change.
            if (!text.empty()) text[Pick(text.size())] ^= static_cast<char>(1u << Pick(8));
            break;
        }
        case 12: {                                                                           // a range removed
            std::size_t at = Pick(text.size() + 1);
            // Removes 0 to 63 bytes; erase stops at the end of the text by itself.
            text.erase(at, Pick(64));
            break;
        }
        default: {                                                                           // a scaled pose
            // The field after any bar may be hit, so the five numbers can also land on a template
            // name or JSON.
            std::size_t bar = text.find('|', Pick(text.size() + 1));
            if (bar == std::string::npos) break;
            std::size_t end = text.find('|', bar + 1);
            if (end == std::string::npos) end = text.size();
            std::string pose = HostileNumber() + " " + HostileNumber() + " " + HostileNumber() + " " + HostileNumber() +
                               " " + HostileNumber();
            text.replace(bar + 1, end - bar - 1, pose);
            break;
        }
    }
}

}  // namespace ToolsLevelFuzz
