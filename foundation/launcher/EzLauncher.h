#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/launcher/ILauncher.h"

namespace Qel {

// Launches a wave of launchers and reports their mean progress each frame until every one reports 1.
// Lives on a persistent object named "EzLauncher", made by the first Launch.
class EzLauncher : public Engine::Component {
public:
    using LauncherList = std::vector<std::shared_ptr<ILauncher>>;

    // Replaces the current wave and calls Launch on each launcher in order.
    static void Launch(const LauncherList& launchers);
    // Receives sum / count of the wave's progress each frame until the wave completes.
    static Engine::Event<float>& onProgress();
    // The sum of the launchers' progress at the last update.
    static float CurrentProgress();
    // The number of launchers of the current wave.
    static float TotalProgress();
    static EzLauncher* instance() { return instance_.get(); }
    // Forgets the chain (a new run in the same process, tests); the object itself goes with its scene.
    static void Reset();

    void Update() override;
    bool isCompleted() const { return isCompleted_; }

private:
    static inline Engine::WeakRef<EzLauncher> instance_;
    static inline float currentProgress_ = 0;
    LauncherList launchers_;
    bool isCompleted_ = false;
};

}  // namespace Qel
