#pragma once
#include "foundation/singleton/SceneSingleton.h"

namespace Water {

// The application object, shell half: for now what the start-up host calls. It registers the app's
// tunable defaults when the store opens and answers the feature switches.
class AppController : public Dorvel::SceneSingleton<AppController> {
public:
    // Listener of the host's onSecurePrefsInitialized.
    void OnSecurePrefsInitialized();
    // The defaults table of the tunables the app reads.
    static void RegisterRemoteDefaults();

    static bool IsBossLevelEnabled();
    static bool IsChallengeEnabled();
    static bool IsFillBonusEnabled();
    static bool IsNewMenuActive();
    static bool IsRaceEnabled();
    // Debug action: forces the new home screen and raises the host's onRemoteVarsUpdated, then saves.
    void ForceNewUX();
};

}  // namespace Water
