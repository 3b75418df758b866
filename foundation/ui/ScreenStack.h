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
};

}  // namespace Water
