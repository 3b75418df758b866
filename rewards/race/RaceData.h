#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Water::Rewards {

// The running race: three arrays of MaxPlayer levels and durations, index 0 the player and 1 to 4 the
// rivals. Stored as JSON text, fields in this order:
// {"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[4,16,13,13,15],"playerStartingLevels":[0,2,3,7,11]}
struct RaceData {
    static constexpr int MaxPlayer = 5;
    using Row = std::array<std::int32_t, MaxPlayer>;

    Row playerDurations{};       // seconds a rival needs from its start to the goal; 0 for the player
    Row playerLevels{};          // current level count of each racer
    Row playerStartingLevels{};  // level count of each racer at the start

    // A new race with the racers of every race, each at its starting level.
    static RaceData New();

    std::string ToJson() const;
    // The stored text read back. Nothing (and the reason in `error`) for text that does not parse, rows
    // that are not MaxPlayer whole numbers, a rival without a positive duration, or a level outside 0 to
    // the goal: such a race cannot be run.
    static std::optional<RaceData> Parse(const std::string& text, int goal, std::string* error = nullptr);

    // Each rival on its straight line from its start to the goal, `elapsed` seconds into the race, in
    // 32-bit floats and truncated toward zero. The player is not touched.
    void MoveRivals(float elapsed, int goal);
    // The player's place 1 to MaxPlayer: a rival level with the player ranks ahead.
    int Rank() const;
};

}  // namespace Water::Rewards
