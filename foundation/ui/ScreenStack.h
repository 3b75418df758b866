#pragma once

namespace Engine {
class GameObject;
}

namespace Water {

// Screens lie over each other as their scenes load (the shop over the skin screen over the home
// screen); the back key belongs to the one in front, or one key press would close two of them.
class ScreenStack {
public:
    // The object's scene is the last loaded one that is not unloading.
    static bool IsFront(const Engine::GameObject* object);

    // A panel kept for the run (not a scene of its own) shown over every screen takes the back key
    // while it shows: each holder adds one on showing and takes it back on hiding.
    static void HoldOverlay() { ++overlays_; }
    static void ReleaseOverlay() {
        if (overlays_ > 0) --overlays_;
    }
    static bool HasOverlay() { return overlays_ > 0; }

private:
    static inline int overlays_ = 0;
};

}  // namespace Water
