#pragma once
#include "modes/boss/BossFlow.h"

namespace Water::Flows {

// Rules of a challenge ladder level: those of a boss level with the ladder's own lives, the mission
// type and name "Challenge", and the level-id prefix "80".
class ChallengeFlow : public BossFlow {
public:
    static Lives& lives();

    std::string GetLevelIDPrefix() override { return "80"; }

protected:
    Lives& runLives() override { return lives(); }
    MissionEvents missions() const override { return {"Challenge", "Challenge"}; }
};

}  // namespace Water::Flows
