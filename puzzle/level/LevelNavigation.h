#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Water {

// How the level session and the mode screens move between scenes without knowing the home screen:
// the home screen's navigator installs its operations here when it is made. Without it (tools that
// run the level scene alone) "Game" is simply loaded as the only scene.
class LevelNavigation {
public:
    struct Hooks {
        std::function<void()> reloadGameScene;                                   // same level again
        std::function<void(const std::string&, std::int64_t)> reloadGameSceneWith;  // class and level
        std::function<void()> returnHome;  // the home screen's start sequence, after "Game" went
    };

    static void Install(Hooks hooks) { hooks_ = std::move(hooks); }
    static void Reset() { hooks_ = {}; }
    static bool IsInstalled() { return static_cast<bool>(hooks_.reloadGameScene); }

    // Unloads "Game" (when loaded) and loads it again on top of the home scene.
    static void ReloadGameScene();
    static void ReloadGameScene(const std::string& levelClass, std::int64_t level);
    static void ReturnHome();
    // Leaves the level for the scenes under it: unloads "Game" over the home scene and is true, or,
    // when the level was played without the home scene, loads that alone (ending "Game") and is false.
    static bool LeaveGameScene();

private:
    static inline Hooks hooks_;
};

}  // namespace Water
