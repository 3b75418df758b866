/*
 * Drives the shared in-level controls through free functions that keep no state of their own:
 * callers pass in the widgets and the idle timer, and the game, level and drawing singletons are
 * looked up again on each call. UpdateCountdown and NudgeWhenIdle are per-frame steps, the second
 * because it adds the frame's time. A hint press is split in two: RefuseHint checks and
 * PayHintCoins charges, so checking first keeps coins from going on a hint that cannot be shown.
 */
#include "modes/standard/LevelHud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "modes/standard/MainFlowLinks.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/MainTunables.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "rewards/offers/ButtonWatchAds.h"

namespace Water::Flows::Views::LevelHud {

using namespace ScreenObjects;

// The faces are chosen by priority, so exactly one flag is true. With 2 hints in stock and no free
// hint the inventory face shows; with 0 in stock, hint mode 0 gives the coin face and other modes
// the video.
void ShowHintFace(const HintFaces& faces, bool freeHint) {
    SetActive(faces.free, freeHint);
    const bool inventory = MainServices::Hints() > 0 && !freeHint;
    SetActive(faces.inventory, inventory);
    const bool buy = MainTunables::HintMode() == 0 && !inventory && !freeHint;
    SetActive(faces.buy, buy);
    SetActive(faces.video, !freeHint && !inventory && !buy);
    if (faces.watchAds) faces.watchAds->forceEnabled = freeHint || inventory;
}

bool UpdateCountdown(Engine::GameObject* panelTimer, Engine::UI::Text* panelTimerText, bool allowed) {
    GameController* game = GameController::Instance();
    LevelController* level = LevelController::Instance();
    const bool countdown = allowed && game && level && level->isSimulated() && !level->isFinished() &&
                           game->TimeRemaining() <= game->SimulationMinResetDuration();
    SetActive(panelTimer, countdown);
    // Rounding up shows 3 for 2.1 seconds left, so 0 appears only once the time has run out; a
    // negative remainder is clamped to 0.
    if (countdown && panelTimerText)
        panelTimerText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, game->TimeRemaining())))));
    return countdown;
}

void NudgeWhenIdle(float& idleSeconds, Engine::GameObject* target) {
    idleSeconds += Engine::Time::deltaTime();
    if (idleSeconds <= 10.0f) return;
    if (!target || Engine::Tweens::IsTweening(target)) return;
    Engine::Sequence nudge;
    nudge.Append(Engine::Tweens::PunchRotation(target->transform(), -10, 0.1f, 10, 1));
    nudge.Append(Engine::Tweens::PunchRotation(target->transform(), 10, 0.1f, 10, 1));
    nudge.SetTarget(target);
    // Taking off 3 instead of clearing sets the repeat: 10.02 falls to 7.02 and passes 10 again
    // about three seconds later.
    idleSeconds -= 3.0f;
}

bool RefuseHint() {
    DrawController* draw = DrawController::Instance();
    // In skip mode 2 a hint already on screen is no reason to refuse, and only the level check
    // below decides.
    if (draw && draw->IsHintShown() && MainTunables::SkipMode() != 2) {
        MainServices::Alert("hint", Dorvel::Localization::GetText("no_hint"), "ok");
        return true;
    }
    LevelController* level = LevelController::Instance();
    if (!level || !level->metadata()) {
        MainServices::Alert("error", Dorvel::Localization::GetText("unknown_error"), "ok");
        return true;
    }
    return false;
}

bool PayHintCoins(int price) {
    // A balance equal to the price is enough; on a refusal nothing has been taken.
    if (MainServices::Coins() < price) {
        if (auto& open = MainFlowLinks::Get().openShop) open();
        return false;
    }
    MainServices::AddCoins(-price, "hint", "hint");
    return true;
}

void ShowInk(Engine::UI::Slider* ink, Engine::UI::Text* inkText, float budget, float used) {
    if (!ink) return;
    const float left = std::max(budget - used, 0.0f);
    ink->SetMaxValue(budget);
    ink->SetValueWithoutNotify(left);
    if (inkText) {
        // A budget of 0 reads as 0% instead of dividing by zero. A budget of 8 with 3 used leaves
        // 62.5, shown as 62%.
        const float percent = budget > 0 ? left / budget * 100.0f : 0.0f;
        inkText->SetText(std::to_string(static_cast<int>(std::nearbyint(percent))) + "%");
    }
}

}  // namespace Water::Flows::Views::LevelHud
