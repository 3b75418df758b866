#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Water::Flows {

// The publisher suite's mission events of a level played with lives (boss and challenge levels):
// the same record for started, failed, abandoned and completed, with the hint balance and the
// equipped skins as its additional data.
struct MissionEvents {
    std::string type;  // "Boss" or "Challenge"
    std::string name;  // "" is sent as no name
    std::optional<std::int32_t> id = std::nullopt;  // the mission id; none: the level session's level

    // `attempt` counts from 1. A completion carries the coins it pays as its reward record.
    void Started(std::int64_t attempt) const;
    void Failed(std::int64_t attempt) const;
    void Abandoned(std::int64_t attempt) const;
    void Completed(std::int64_t attempt, std::int64_t coins) const;

private:
    void Send(const std::string& event, std::int64_t attempt, std::int64_t coins) const;
};

}  // namespace Water::Flows
