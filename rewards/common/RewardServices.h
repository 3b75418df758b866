#pragma once
#include <cstdint>
#include <string>

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace Water::Rewards {

// The host, wallet and progress operations the reward popups share, each safe to call when the popup
// runs on its own (no store, no host: started with --scene), where it pays nothing.
struct RewardServices {
    static bool HasStore();
    static void DisableInput();
    static void EnableInput();
    static void SaveProgress();
    // A sound effect, unless effects are muted.
    static void PlaySound(const Engine::AudioClipRef& clip, float volumeScale = 1.0f);

    // Filled by the shell: re-apply the equipped skins on the home screen, and its promo panels.
    static inline std::function<void()> updateHomeObjects;
    static inline std::function<void()> updateHomePromo;

    // Tunable int by group and name; the fallback when it is not registered (a popup on its own).
    static std::int32_t Tunable(const std::string& group, const std::string& name, std::int32_t fallback);

    // Adds coins or hints with the reason, flies them from a screen point to their counter with a white
    // label, and reports the item-collected event under rewardName. Nothing for an amount of 0 or less.
    static void PayCoins(int coins, const std::string& reason, Engine::Vec2 from, const std::string& rewardName);
    static void PayHints(int hints, const std::string& reason, Engine::Vec2 from, const std::string& rewardName);

    // The current main level from the progress store (0 without a store): a popup over the home screen
    // has no level scene to ask.
    static std::int64_t CurrentMainLevel();
    static std::string CurrentMainLevelID();

    // The input blocker held by one popup: released once, however often asked, so a popup never
    // unblocks input that it did not block itself.
    class InputHold {
    public:
        void Block();
        void Release();
        bool held() const { return held_; }

    private:
        bool held_ = false;
    };

    // Unloads the popup's scene; a popup that is the only scene (started on its own) ends the run.
    static void CloseScene(const std::string& scene);
};

}  // namespace Water::Rewards
