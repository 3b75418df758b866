/*
 * Keeps one chain component that holds the current wave, starts its launchers and polls them in
 * Update. Once the sum of progress equals the number of launchers, polling stops until Launch sets
 * a new wave.
 */
#include "foundation/launcher/EzLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Qel {

Engine::Event<float>& EzLauncher::onProgress() {
    static Engine::Event<float> event;
    return event;
}

float EzLauncher::CurrentProgress() { return currentProgress_; }

float EzLauncher::TotalProgress() {
    EzLauncher* chain = instance_.get();
    return chain ? static_cast<float>(chain->launchers_.size()) : 0.0f;
}

void EzLauncher::Reset() {
    instance_ = nullptr;
    currentProgress_ = 0;
    onProgress().RemoveAllListeners();
}

void EzLauncher::Launch(const LauncherList& launchers) {
    EzLauncher* chain = instance_.get();
    if (!chain) {
        Engine::GameObject* go = Engine::GameObject::Create("EzLauncher");
        Engine::SceneManager::DontDestroyOnLoad(go);
        chain = go->AddComponent<EzLauncher>();
        instance_ = chain;
    }
    chain->isCompleted_ = false;
    chain->launchers_ = launchers;
    // A copy: a launcher may start the next wave from inside its Launch.
    LauncherList wave = launchers;
    for (auto& l : wave)
        if (l) l->Launch(chain->gameObject());
}

void EzLauncher::Update() {
    if (isCompleted_ || launchers_.empty()) return;
    float sum = 0;
    LauncherList wave = launchers_;
    // An empty entry adds 0 but is still counted in the mean.
    for (auto& l : wave) sum += l ? l->GetProgress() : 0.0f;
    const auto count = static_cast<float>(wave.size());
    // Launchers at 1 and 0.5 are reported as 0.75. Listeners run before currentProgress_ is
    // stored, so CurrentProgress still gives them the previous update's sum.
    onProgress().Invoke(sum / count);
    currentProgress_ = sum;
    isCompleted_ = sum == count;
}

}  // namespace Qel
