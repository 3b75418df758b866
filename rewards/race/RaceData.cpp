/*
 * Holds the state of one race and moves it forward in time. A fresh record comes from fixed
 * starting rows, a stored one from JSON text that must pass checks on shape and range before a
 * record is handed out. The division in MoveRivals relies on those checks, and Rank compares
 * whatever levels the rows hold at the moment of the call.
 */
#include "rewards/race/RaceData.h"

#include <algorithm>
#include <functional>

#include "engine/resources/Json.h"

namespace Water::Rewards {

namespace {

// The racers of every race: starting level and seconds to the goal.
constexpr RaceData::Row kStartingLevels{0, 2, 3, 7, 11};
// The four rival entries must stay above zero: MoveRivals divides by them, and Parse refuses a
// stored race that breaks this.
constexpr RaceData::Row kDurations{0, 1800, 2400, 3000, 3600};

// Fills `out` from the front, so a failure at a later entry leaves the earlier ones written. Parse
// drops its whole record in that case.
bool ReadRow(const Engine::Json& record, const char* field, RaceData::Row& out, std::string& error) {
    auto it = record.find(field);
    if (it == record.end() || !it->is_array() || it->size() != RaceData::MaxPlayer) {
        error = std::string(field) + " is not a list of " + std::to_string(RaceData::MaxPlayer) + " numbers";
        return false;
    }
    for (int i = 0; i < RaceData::MaxPlayer; ++i) {
        const Engine::Json& v = (*it)[static_cast<std::size_t>(i)];
        // Read as 64 bits first, so that 3000000000 is refused here instead of being narrowed to
        // another number.
        if (!v.is_number_integer() || v.get<std::int64_t>() < INT32_MIN || v.get<std::int64_t>() > INT32_MAX) {
            error = std::string(field) + " holds a value that is not a 32-bit whole number";
            return false;
        }
        out[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(v.get<std::int64_t>());
    }
    return true;
}

}  // namespace

RaceData RaceData::New() {
    RaceData d;
    d.playerDurations = kDurations;
    d.playerStartingLevels = kStartingLevels;
    d.playerLevels = kStartingLevels;
    return d;
}

std::string RaceData::ToJson() const {
    // Written by hand so the fields keep their order.
    auto row = [](const Row& r) {
        std::string s = "[";
        for (int i = 0; i < MaxPlayer; ++i) {
            if (i) s += ',';
            s += std::to_string(r[static_cast<std::size_t>(i)]);
        }
        return s + "]";
    };
    return "{\"playerDurations\":" + row(playerDurations) + ",\"playerLevels\":" + row(playerLevels) +
           ",\"playerStartingLevels\":" + row(playerStartingLevels) + "}";
}

std::optional<RaceData> RaceData::Parse(const std::string& text, int goal, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<RaceData> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // With exceptions switched off by the last argument, malformed text gives a discarded value,
    // which the next line tests.
    Engine::Json record = Engine::Json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.is_object()) return fail("the text is not a JSON object");
    RaceData d;
    // The chain stops at the first row that fails, so `why` names that row.
    if (!ReadRow(record, "playerDurations", d.playerDurations, why) || !ReadRow(record, "playerLevels", d.playerLevels, why) ||
        !ReadRow(record, "playerStartingLevels", d.playerStartingLevels, why))
        return fail(why);
    if (d.playerDurations[0] != 0) return fail("the player has a duration");
    for (int i = 1; i < MaxPlayer; ++i)
        if (d.playerDurations[static_cast<std::size_t>(i)] <= 0) return fail("a rival has no positive duration");
    for (int i = 0; i < MaxPlayer; ++i) {
        // Both ends count as valid: with a goal of 30, a level of 30 passes and 31 is refused.
        auto inRange = [goal](std::int32_t v) { return v >= 0 && v <= goal; };
        if (!inRange(d.playerLevels[static_cast<std::size_t>(i)]) || !inRange(d.playerStartingLevels[static_cast<std::size_t>(i)]))
            return fail("a level lies outside 0 to " + std::to_string(goal));
    }
    return d;
}

void RaceData::MoveRivals(float elapsed, int goal) {
    for (std::size_t i = 1; i < MaxPlayer; ++i) {
        // The clamp holds a rival on the goal once its duration has passed, and at its start for a
        // negative time.
        float t = std::clamp(elapsed / static_cast<float>(playerDurations[i]), 0.0f, 1.0f);
        float start = static_cast<float>(playerStartingLevels[i]);
        // Worked out from the start each time, so repeated calls add no rounding error. Start 2,
        // duration 1800, goal 30 and 900 seconds give 2 + 28 * 0.5 = 16.
        playerLevels[i] = static_cast<std::int32_t>(start + (static_cast<float>(goal) - start) * t);
    }
}

int RaceData::Rank() const {
    Row sorted = playerLevels;
    std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
    int rank = 1;
    for (int i = 0; i < MaxPlayer; ++i)
        if (sorted[static_cast<std::size_t>(i)] == playerLevels[0]) rank = i + 1;
    return rank;
}

}  // namespace Water::Rewards
