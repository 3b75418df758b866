/*
 * Gives mooncake levels their own screen: a goddess theme held on every frame, an ink bar with
 * live stars, and a stamp total that unlocks nine skins. During play, Update reapplies the theme
 * and redraws the ink. After the win the base result sequence calls the overrides here in a fixed
 * order: RecordWin, the button choice, Reveal, AfterReveal. The later steps read starsWon_,
 * granting_ and the stored progress, so RecordWin has to run before them.
 */
#include <algorithm>
#include <cmath>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/WindowPunch.h"
#include "modes/events/EventFlowViews.h"
#include "modes/standard/Confetti.h"
#include "modes/standard/LevelHud.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ResultReveal.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Pencil.h"
#include "puzzle/items/Ice.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelInk.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/water/WaterCamera.h"
#include "rewards/events/Events.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using Rewards::Events;
using namespace ScreenObjects;

namespace {

// The nine skins of 75 stamps, in the order they are granted.
constexpr const char* kSkins[][2] = {
    {"pencil", "pencil-mooncake-boy"}, {"water", "water-mooncake-boy"}, {"glass", "glass-mooncake-boy"},
    {"pencil", "pencil-mooncake-girl"}, {"water", "water-mooncake-girl"}, {"glass", "glass-mooncake-girl"},
    {"pencil", "pencil-mooncake-goddess"}, {"water", "water-mooncake-goddess"}, {"glass", "glass-mooncake-goddess"},
};

// Whatever is neither pencil nor water counts as glass, so a further kind in kSkins would need its
// own case here.
Cosmetics::Type TypeOf(const std::string& kind) {
    return kind == "pencil" ? Cosmetics::Type::Pencil : kind == "water" ? Cosmetics::Type::Water : Cosmetics::Type::Glass;
}

}  // namespace

void MooncakeFlowView::Describe(Engine::TypeBuilder& t) {
    SeasonalFlowView::Describe(t);
    using V = MooncakeFlowView;
    t.Field("ink", &V::ink).Field("inkText", &V::inkText).Field("inkStars", &V::inkStars).Field("stars", &V::stars);
    t.Field("starEffects", &V::starEffects).Field("starConfetti", &V::starConfetti);
    t.Field("windowCompleteCanvas", &V::windowCompleteCanvas).Field("windowComplete", &V::windowComplete);
    t.Field("windowCompleteConfetti", &V::windowCompleteConfetti).Field("buttonWindowCompleteClose", &V::buttonWindowCompleteClose);
    t.Field("soundStar", &V::soundStar);
}

void MooncakeFlowView::Awake() {
    SeasonalFlowView::Awake();
    // Hiding the canvas is also what lets AfterReveal go on, since it waits for as long as the
    // window is shown.
    if (buttonWindowCompleteClose)
        buttonWindowCompleteClose->onClick.AddListener(this, [this] { SetActive(windowCompleteCanvas, false); });
}

void MooncakeFlowView::Initialize() {
    SeasonalFlowView::Initialize();
    SetActive(windowCompleteCanvas, false);
    // Looked up once and kept in members, because UpdateTheme applies them again on every frame.
    waterColor = Cosmetics::GetWater("water-mooncake-goddess").color;
    pencilSprite = Cosmetics::GetPencil("pencil-mooncake-goddess").LoadSprite();
    pencilInkColor = {0, 0, 0, 1};
    UpdateTheme();
}

void MooncakeFlowView::UpdateTheme() {
    if (auto* camera = WaterCamera::Instance()) camera->SetColor(waterColor);
    // This colour belongs to the Ice class, not to this screen, so the value set here outlives the
    // view.
    Items::Ice::color = waterColor;
    if (DrawController* draw = DrawController::Instance()) {
        if (draw->pencil && draw->pencil->sprite && pencilSprite) draw->pencil->sprite->SetSprite(pencilSprite);
        draw->SetInkColor(pencilInkColor);
    }
}

void MooncakeFlowView::UpdateInk() {
    LevelController* level = LevelController::Instance();
    Items::Metadata* metadata = level ? level->metadata() : nullptr;
    if (metadata) LevelHud::ShowInk(ink, inkText, metadata->data.ink, LevelInk::InkUsed());
    // Stars light from the first up: with two received, indexes 0 and 1 are on and index 2 is off.
    // Without a level or flow the count is 0 and they are all hidden.
    const int now = level && level->flow() ? level->flow()->GetStarReceived() : 0;
    for (std::size_t i = 0; i < inkStars.size(); ++i) SetActive(inkStars[i], static_cast<int>(i) < now);
}

void MooncakeFlowView::Update() {
    // The theme holds over anything else in the level scene, even once the level is won.
    UpdateTheme();
    GameController* game = GameController::Instance();
    // Once the level is won, the bar and stars stay as they last stood. The base Update still has
    // to run then, for the gate countdown.
    if (game && !game->IsCompleted()) UpdateInk();
    SeasonalFlowView::Update();
}

void MooncakeFlowView::OnDestroy() {
    SpawnedObjects::ApplyWaterColor();
    SeasonalFlowView::OnDestroy();
}

// Stars count as stamps, and a replay adds just its improvement: with 2 stored and 3 won, best is
// 3 and the total grows by 1; with 1 won, best stays 2 and the total grows by 0. The result tells
// whether the level is new, not whether stamps were added.
bool MooncakeFlowView::RecordWin() {
    const std::string day = "level_" + std::to_string(level_);
    // Has to be read before the new best is stored below, or the difference added to the stamps
    // would come out as 0.
    const std::int64_t previous = Events::GetProgressLong(eventId, day);
    LevelController* lc = LevelController::Instance();
    const std::int64_t now = lc && lc->flow() ? lc->flow()->GetStarReceived() : 1;
    const std::int64_t best = std::max(now, previous);
    starsWon_ = static_cast<int>(best);
    // A level above the stored one restarts the day's wait; bettering an old level leaves the
    // timestamp alone.
    const bool newDay = Events::GetProgress(eventId, "level") < static_cast<float>(level_);
    if (newDay) {
        Events::SetProgressLong(eventId, "timestamp", Events::NowSeconds(), false);
        Events::SetProgress(eventId, "level", static_cast<float>(level_), false);
    }
    Events::SetProgressLong(eventId, day, best, false);
    const float total = Events::IncrementProgress(eventId, "stamp", static_cast<float>(best - previous), false);
    // The claimed flag limits the grant to one time, as the total stays over the threshold on
    // later wins. While the preferences are not initialised the flag is not set either, so a later
    // win can still grant.
    if (total >= kStampsForSkins && Events::GetProgressLong(eventId, "claimed") == 0 && Dorvel::SecurePrefs::IsInitialized()) {
        Events::SetProgressLong(eventId, "claimed", 1, true);
        for (const auto& skin : kSkins) Cosmetics::UnlockItem(TypeOf(skin[0]), skin[1], "", true);
        Cosmetics::UseItem(Cosmetics::Type::Pencil, "pencil-mooncake-goddess");
        Cosmetics::UseItem(Cosmetics::Type::Water, "water-mooncake-goddess");
        Cosmetics::UseItem(Cosmetics::Type::Glass, "glass-mooncake-goddess");
        // The grant is the event's goal: the claim alone (1) would never reach its target of 75.
        Events::CompleteEvent(eventId);
        granting_ = true;
        MainServices::SaveProgress();
    }
    return newDay;
}

GameObject* MooncakeFlowView::DetermineResultButtons() {
    if (IsLastLevel()) return SeasonalFlowView::DetermineResultButtons();
    SetActive(buttonOk, false);
    // The gate opens after a full day, or at once when this level lies below the stored one:
    // replaying level 3 with 5 stored shows Next, while winning level 5 itself shows the
    // countdown.
    return ShowNextOrGate(ElapsedSinceWin() > kWaitSeconds - 1 || Events::GetProgress(eventId, "level") > static_cast<float>(level_));
}

Engine::Task MooncakeFlowView::Reveal() {
    // Every star is faded out first, so those not won stay invisible after the loop below.
    for (auto* star : stars)
        if (star) star->alpha = 0;
    for (int i = 0; i < starsWon_ && i < static_cast<int>(stars.size()); ++i) {
        Engine::UI::CanvasGroup* star = stars[static_cast<std::size_t>(i)];
        if (!star) continue;
        const auto at = static_cast<std::size_t>(i);
        // The confetti and effect lists may be shorter than the star list; a star without an entry
        // is popped with null for it.
        ResultReveal::PopStar(star, at < starConfetti.size() ? starConfetti[at] : nullptr, at < starEffects.size() ? starEffects[at] : nullptr);
        MainServices::PlaySound(soundStar);
        co_await Engine::Wait::For(0.2f);
    }
    co_await RibbonIn();
}

Engine::Task MooncakeFlowView::AfterReveal() {
    MainServices::PlaySound(soundComplete);
    // Input comes back before the window opens, because its close button needs it.
    MainServices::EnableInput();
    co_await Engine::Wait::For(1.0f);
    if (!granting_ || !windowCompleteCanvas) co_return;
    SetActive(windowCompleteCanvas, true);
    if (windowComplete) {
        // The callback takes copies of these two and not the view, so it does not depend on the
        // view still being there.
        GameObject* burst = windowCompleteConfetti;
        std::string sound = soundComplete;
        Dorvel::PunchWindow(windowComplete).OnComplete(
            [burst, sound] {
                MainServices::PlaySound(sound);
                BurstConfetti(burst);
            });
    }
    // This holds up the whole result sequence: the next button and the rest pop in after the
    // player has closed the window.
    Engine::WaitHandle open = Engine::Wait::While([this] { return IsShown(windowCompleteCanvas); });
    co_await open;
    co_await Engine::Wait::For(0.5f);
}

}  // namespace Water::Flows::Views
