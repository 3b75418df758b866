#pragma once
#include <functional>

#include "engine/core/Coroutine.h"

namespace Qel {

// The second web portal's bridge: gameplay markers, ad-break pauses and data clean-up. On this edition
// the markers and breaks do nothing (a rewarded break answers "no reward" at once); the pause and the
// clean-up work as the web edition's would, but nothing here calls them.
class TavuController {
public:
    static inline bool isGamePaused = false;
    static inline float origTimeScale = 1;
    static inline float origAudioListenerVolume = 1;
    static inline bool origRunInBackground = false;
    static inline bool gameplayStarted = false;
    static inline bool gameplayStartAfterClick = false;
    static inline bool triggerGameplayStartAfterAd = false;

    static void Init() {}
    static void GameplayStart() {}
    static void GameplayStop() {}
    static void CommercialBreak(const std::function<void()>& callback) {
        if (callback) callback();
    }
    static void RewardedBreak(const std::function<void(bool)>& callback) {
        if (callback) callback(false);
    }
    static void PauseGame();
    static void ResumeGame();
    static Engine::Task gamePlayStartAfterVideoAdCompleted();
    // Removes the engine's cache folder and the level previews from the data folder; nothing outside the
    // data folder is ever touched.
    static void ClearPersistentData();
    static void ResetRun();
};

}  // namespace Qel
