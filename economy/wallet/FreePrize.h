#pragma once
#include <array>
#include <functional>
#include <string>

namespace Engine {
class Component;
}

namespace Water {

// The free prize offered after a main level: a fixed rotation of prize kinds, shuffled once per
// install ("free_prize_cycle") and walked by a stored index ("free_prize_cycle_index"); and the
// launchers of the reward scenes.
class FreePrize {
public:
    enum class FreePrizeType { Gacha = 0, GachaBall = 1, CosmeticWater = 2, CosmeticGlass = 3, CosmeticPen = 4, CosmeticInk = 5 };
    static const std::array<FreePrizeType, 18> freePrizeCycleTemplate;

    // The prize to offer now; advances the rotation. isOldUser is the application object's mark of a
    // player who had progress before the player class was stored (1 after start-up): that run's first two
    // prizes are then a skin draw (it becomes 2) and the ball machine (it becomes 0).
    static FreePrizeType GetCurrentFreePrizeType(int& isOldUser);
    // Makes, stores and returns a new shuffled rotation; the index is kept.
    static std::string RenewFreePrizeCycle();

    // The prize wheel and the ball machine, restarted when already open. False, with a logged error and
    // nothing unloaded, when the scene cannot be found.
    static bool NewGacha();
    static bool NewGachaBall();
    // Opens the not-enough-coins popup and, once its scene is loaded, hands it the callback that runs
    // when its video reward is granted. The wait runs on `runner`.
    static void ShowNotEnoughCoins(Engine::Component& runner, std::function<void()> callback);
    // Filled by the popup's controller: receives the callback once the popup is loaded.
    static inline std::function<void(std::function<void()>)> handOverToNotEnoughCoins;
};

}  // namespace Water
