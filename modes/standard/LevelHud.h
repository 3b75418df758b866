#pragma once

namespace Engine {
class GameObject;
namespace UI {
class Slider;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {
class ButtonWatchAds;
}

// The in-level controls that the main level screen and the seasonal event screens share. References
// may be unset in a template: every step tolerates null.
namespace Water::Flows::Views::LevelHud {

// The faces of the hint button: free, from the stock, for coins or for a video.
struct HintFaces {
    Engine::GameObject* free = nullptr;
    Engine::GameObject* inventory = nullptr;
    Engine::GameObject* buy = nullptr;
    Engine::GameObject* video = nullptr;
    Rewards::ButtonWatchAds* watchAds = nullptr;  // the video face's button, enabled without a video for the others
};
void ShowHintFace(const HintFaces& faces, bool freeHint);

// The countdown of the seconds left before an attempt that has not won is reset; true while it shows.
// With allowed false it stays hidden whatever the time (a won level, a panel over the HUD).
bool UpdateCountdown(Engine::GameObject* panelTimer, Engine::UI::Text* panelTimerText, bool allowed = true);

// After ten idle seconds the target (the hint button) knocks each way, every three seconds after.
void NudgeWhenIdle(float& idleSeconds, Engine::GameObject* target);

// Tells the player why no hint can be shown (one shows already, or the level has no answer); true then.
bool RefuseHint();

// Takes the coin price of a hint; opens the shop and is false when the coins do not reach it.
bool PayHintCoins(int price);

// The ink bar: what is left of the budget, and that share as a whole percent (halves to even).
void ShowInk(Engine::UI::Slider* ink, Engine::UI::Text* inkText, float budget, float used);

}  // namespace Water::Flows::Views::LevelHud
