#pragma once
#include <string>

#include "puzzle/level/BaseFlow.h"
#include "modes/GlassRule.h"

namespace Water::Flows {

// Rules of the main levels: the glass rule, the drawing tutorial on the tutorial levels, stars by the
// ink left.
class MainFlow : public BaseFlow {
public:
    // The levels that start the drawing tutorial, "," separated, untrimmed ("tutorial_hint" / "levels").
    static constexpr const char* kTutorialLevels = "1,11,21,71,91";

    void OnDeserialized() override;
    void OnItemSpawned(Items::Item* item) override { rule_.OnItemSpawned(item); }
    void OnSimulationStarted() override;
    int GetStarReceived() override;
    State OnUpdate() override;
    void OnAbandoned() override;
    std::string GetThumbnailPrefix() override { return "thumbs_"; }
    std::string GetLevelIDPrefix() override { return "10"; }

    // Counts a failed attempt for analytics; called on a glass-rule failure and on a main time-out.
    void LogFailureEvent();
    // Stars for the share of the ink budget left: 3 above 0.66, 2 above 0.33, else 1.
    static int StarsForInk(float inkBudget, float inkUsed);
    // Whether a level is listed in a tutorial list (pieces compared untrimmed).
    static bool IsTutorialLevel(const std::string& list, long long level);

    const GlassRule& rule() const { return rule_; }
    int failuresLogged() const { return failuresLogged_; }

private:
    GlassRule rule_;
    int failuresLogged_ = 0;
};

}  // namespace Water::Flows
