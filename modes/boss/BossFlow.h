#pragma once
#include <string>

#include "modes/GlassRule.h"
#include "modes/boss/Lives.h"
#include "modes/boss/MissionEvents.h"
#include "puzzle/level/BaseFlow.h"

namespace Water::Flows {

// Rules of a boss level: the glass rule, no stars and no preview, with the mission events of the
// publisher suite. A failure is counted once, by the screen's retry that follows it.
class BossFlow : public BaseFlow {
public:
    // The lives of this class's runs (the screen's class-wide state).
    static Lives& lives();

    void OnItemSpawned(Items::Item* item) override { rule_.OnItemSpawned(item); }
    void OnSimulationStarted() override;
    State OnUpdate() override;
    void OnAbandoned() override;
    std::string GetLevelIDPrefix() override { return "10"; }

    // The mission-failed event of this attempt.
    void LogFailureEvent();

    bool IsAllPipeEmpty() const { return rule_.IsAllPipeEmpty(); }
    bool IsGlassVolumeChanged() const { return rule_.IsGlassVolumeChanged(); }

protected:
    virtual Lives& runLives() { return lives(); }
    virtual MissionEvents missions() const { return {"Boss", ""}; }

private:
    GlassRule rule_;
};

}  // namespace Water::Flows
