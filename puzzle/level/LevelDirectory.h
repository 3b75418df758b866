#pragma once
#include <functional>
#include "foundation/singleton/Singleton.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelProgress.h"

namespace Water {

// Run-wide owner of the level catalogue and the progression store; the application object reaches
// levels and progress through it.
class LevelDirectory : public Dorvel::Singleton<LevelDirectory> {
public:
    LevelCatalog& catalog() { return catalog_; }
    LevelProgress& progress() { return progress_; }

    // Loads the list assets and builds the main list with the registered defaults.
    void Awake() override;
    // Builds the playable main list again, then tells the listeners (the challenge ladder recomputes
    // its states; the home screen refreshes its level counter after this call).
    void Rebuild(const LevelListTunables& tunables) {
        catalog_.ValidateMainLevelList(tunables);
        if (onMainListRebuilt) onMainListRebuilt();
    }
    static inline std::function<void()> onMainListRebuilt;

private:
    LevelCatalog catalog_;
    LevelProgress progress_{catalog_};
};

}  // namespace Water
