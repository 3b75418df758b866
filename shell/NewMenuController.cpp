#include "shell/NewMenuController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/chest/KeyStore.h"
#include "rewards/gacha/GachaController.h"
#include "shell/AppController.h"
#include "shell/MainController.h"
#include "shell/PanelCrossPromo.h"

namespace Water {

using Dorvel::SecurePrefs;

namespace {

constexpr float kPushedOut = 2.0f;  // pivot x of a left-column button out of sight (right column: -kPushedOut)
constexpr float kPromptDown = 4.0f; // pivot y of the prompt text below the screen

bool Unlocked(std::int64_t level) { return LevelDirectory::Instance()->progress().IsLevelUnlocked(level); }

void SetShown(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
Engine::GameObject* ObjectOf(Engine::Component* c) { return c ? c->gameObject() : nullptr; }
bool IsShown(Engine::Component* c) { return c && c->gameObject()->activeSelf(); }

Engine::Tween PivotTo(Engine::GameObject* go, int axis, float to, float seconds) {
    auto* r = go ? go->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (!r) return {};
    Engine::WeakRef<Engine::UI::RectTransform> rect(r);
    return Engine::Tweens::To(
               r,
               [rect, axis] {
                   auto* t = rect.get();
                   return t ? (axis == 0 ? t->pivot().x : t->pivot().y) : 0.0f;
               },
               [rect, axis](float v) {
                   if (auto* t = rect.get()) t->SetPivot(axis == 0 ? Engine::Vec2{v, t->pivot().y} : Engine::Vec2{t->pivot().x, v});
               },
               to, seconds)
        .SetEase(Engine::Ease::OutBack);
}

void SetPivot(Engine::GameObject* go, int axis, float v) {
    auto* r = go ? go->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (r) r->SetPivot(axis == 0 ? Engine::Vec2{v, r->pivot().y} : Engine::Vec2{r->pivot().x, v});
}

}  // namespace

void NewMenuController::ResetRun() {
    ShouldOfferBonusLevel = false;
    ShouldShowDailyReward = false;
    HasShownDailyReward = false;
}

void NewMenuController::Describe(Engine::TypeBuilder& t) {
    using C = NewMenuController;
    t.Field("buttonSettings", &C::buttonSettings).Field("buttonShop", &C::buttonShop).Field("buttonCosmetic", &C::buttonCosmetic);
    t.Field("buttonChallenge", &C::buttonChallenge).Field("buttonLevels", &C::buttonLevels).Field("buttonFreeSpin", &C::buttonFreeSpin);
    t.Field("buttonFreeSpinFreeText", &C::buttonFreeSpinFreeText).Field("buttonFreeSpinTimerText", &C::buttonFreeSpinTimerText);
    t.Field("crossPromo", &C::crossPromo).Field("buttonsLeft", &C::buttonsLeft).Field("buttonsRight", &C::buttonsRight);
    t.Field("tapToPlay", &C::tapToPlay).Field("tapToPlayText", &C::tapToPlayText).Field("panelGDPR", &C::panelGDPR);
    t.Field("canvasGroup", &C::canvasGroup);
}

void NewMenuController::Wire(Engine::UI::Button* button, void (NewMenuController::*handler)()) {
    if (button) button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

// The side buttons open the home screen's own screens.
void NewMenuController::WireHome(Engine::UI::Button* button, void (*handler)()) {
    if (button) button->onClick.AddListener(this, [handler] { handler(); });
}

void NewMenuController::Awake() {
    SceneSingleton::Awake();
    Wire(tapToPlay, &NewMenuController::TapToPlay);
    Wire(buttonFreeSpin, &NewMenuController::ClaimFreeSpin);
    WireHome(buttonSettings, [] { if (auto* h = MainController::Instance()) h->ShowSettings(); });
    WireHome(buttonShop, [] { if (auto* h = MainController::Instance()) h->GotoShop(); });
    WireHome(buttonCosmetic, [] { if (auto* h = MainController::Instance()) h->GotoCosmetic(); });
    WireHome(buttonChallenge, [] { if (auto* h = MainController::Instance()) h->ChooseChallenges(); });
    WireHome(buttonLevels, [] { if (auto* h = MainController::Instance()) h->ChooseLevels(); });
    WireHome(panelGDPR, [] { if (auto* h = MainController::Instance()) h->ShowGDPR(); });
}

void NewMenuController::OnDestroy() {
    inSequence_.Kill();
    outSequence_.Kill();
    SceneSingleton::OnDestroy();
}

void NewMenuController::OnEnable() { Show(); }

void NewMenuController::Show() {
    if (IsVisible) return;
    if (buttonSettings) buttonSettings->gameObject()->SetActive(true);
    for (Engine::Component* c : {static_cast<Engine::Component*>(buttonShop), static_cast<Engine::Component*>(buttonCosmetic),
                                 static_cast<Engine::Component*>(buttonChallenge), static_cast<Engine::Component*>(buttonLevels),
                                 static_cast<Engine::Component*>(buttonFreeSpin), static_cast<Engine::Component*>(tapToPlay),
                                 static_cast<Engine::Component*>(crossPromo), static_cast<Engine::Component*>(panelGDPR)})
        SetShown(ObjectOf(c), false);
    if (!SecurePrefs::IsInitialized() || !Unlocked(2)) return;  // level 1: the settings button alone

    for (Engine::Component* c : {static_cast<Engine::Component*>(tapToPlay), static_cast<Engine::Component*>(buttonCosmetic),
                                 static_cast<Engine::Component*>(buttonShop), static_cast<Engine::Component*>(buttonLevels),
                                 static_cast<Engine::Component*>(panelGDPR)})
        SetShown(ObjectOf(c), true);

    // One review popup at a time: a showing while it is open or on its way adds no copy.
    if (Unlocked(3) && !SecurePrefs::GetBool("rate") && !Engine::SceneManager::GetSceneByName("Review") &&
        !reviewRequested_ && Engine::SceneManager::Exists("Review")) {
        reviewRequested_ = true;
        Engine::SceneManager::LoadScene("Review", Engine::LoadSceneMode::Additive);
    }
    if (Unlocked(4)) ShouldShowDailyReward = true;
    if (Unlocked(6)) {
        if (!SecurePrefs::HasKey(kFreeSpinDayKey)) SecurePrefs::SetLong(kFreeSpinDayKey, -1);
        AppController* app = AppController::Instance();
        // Before the day service's first answer the day index is 0: no spin is offered on it, so a
        // spin cannot be stored under day 0 and offered again once the real day is known.
        isFreeSpinAvailable = app && app->CurrentSubscriptionInfoState() == SubscriptionInfoState::Ready &&
                              SecurePrefs::GetLong(kFreeSpinDayKey) < app->SubscriptionRedeemDayIndex();
        SetShown(ObjectOf(buttonFreeSpin), true);
        UpdateFreeSpinUI();
    }
    if (Unlocked(8)) {
        const bool challenge = AppController::IsChallengeEnabled() &&
                               Unlocked(Dorvel::RemoteVars::Get<std::int32_t>("ui", "challenge_min_level"));
        SetShown(ObjectOf(buttonChallenge), challenge);
    }

    BuildInSequence();
    outSequence_.Complete();
    inSequence_.Complete();
    inSequence_.Restart(true);

    if (IsShown(tapToPlay) && tapToPlayText) {
        SetPivot(tapToPlayText, 1, kPromptDown);
        PivotTo(tapToPlayText, 1, 0.5f, 0.6f).SetTarget(tapToPlayText);
    }
    if (Rewards::KeyStore::CollectedKeys() >= Rewards::KeyStore::kKeysForChest) RequestLoadScene("UnlockChest");
    if (ShouldOfferBonusLevel) {
        ShouldOfferBonusLevel = false;
        RequestLoadScene("BonusLevelOffer");
        ShouldShowDailyReward = false;
    }
    IsVisible = true;
}

void NewMenuController::BuildInSequence() {
    if (inBuilt_) return;
    inBuilt_ = true;
    inSequence_ = Engine::Sequence();
    for (int side = 0; side < 2; ++side) {
        const auto& column = side == 0 ? buttonsRight : buttonsLeft;
        const float out = side == 0 ? -kPushedOut : kPushedOut;
        for (std::size_t i = 0; i < column.size(); ++i) {
            SetPivot(column[i], 0, out);
            if (Engine::Tween t = PivotTo(column[i], 0, 0.5f, 0.3f); t.isActive()) inSequence_.Insert(static_cast<float>(i) * 0.1f, t);
        }
    }
    inSequence_.SetAutoKill(false).SetTarget(gameObject());
}

void NewMenuController::BuildOutSequence() {
    if (outBuilt_) return;
    outBuilt_ = true;
    outSequence_ = Engine::Sequence();
    for (int side = 0; side < 2; ++side) {
        const auto& column = side == 0 ? buttonsRight : buttonsLeft;
        const float out = side == 0 ? -kPushedOut : kPushedOut;
        for (std::size_t i = 0; i < column.size(); ++i)
            if (Engine::Tween t = PivotTo(column[i], 0, out, 0.6f); t.isActive()) outSequence_.Insert(static_cast<float>(i) * 0.1f, t);
    }
    outSequence_.SetAutoKill(false).SetTarget(gameObject());
}

void NewMenuController::Hide() {
    if (!IsVisible) return;
    IsVisible = false;
    BuildOutSequence();
    inSequence_.Complete();
    outSequence_.Complete();
    outSequence_.Restart(true);
    if (tapToPlayText) {
        SetPivot(tapToPlayText, 1, 0.5f);
        PivotTo(tapToPlayText, 1, kPromptDown, 0.6f).SetTarget(tapToPlayText);
    }
    SetShown(ObjectOf(tapToPlay), false);
    SetShown(ObjectOf(crossPromo), false);
}

void NewMenuController::TapToPlay() {
    Hide();
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Enabled);
}

void NewMenuController::LateUpdate() {
    if (GameController::Instance() && buttonSettings)
        buttonSettings->gameObject()->SetActive(GameController::selectedGameClass() == "main");
    if (reviewRequested_ && !Engine::SceneManager::IsLoadPending()) reviewRequested_ = false;
    // A popup already open keeps being followed while the menu is hidden, so its close is seen and
    // the queue moves on; a new one opens only while the menu shows.
    if (!IsVisible) {
        if (actionQueue_.IsHeadStarted()) actionQueue_.Advance();
        return;
    }
    UpdateCrossPromo();
    if (DrawController* draw = DrawController::Instance(); draw && IsShown(tapToPlay))
        draw->SetDrawMode(DrawController::DrawMode::Disabled);
    UpdateFreeSpinUI();
    CheckDailyReward();
    actionQueue_.Advance();
}

void NewMenuController::UpdateCrossPromo() {
    if (!crossPromo) return;
    Engine::GameObject* slot = crossPromo->gameObject();
    const bool busy = PanelFade::isFading() || Engine::SceneManager::sceneCount() > 1 || PopupAlert::IsVisible();
    if (slot->activeSelf() && busy) slot->SetActive(false);
    else if (!slot->activeSelf() && !busy && SecurePrefs::IsInitialized() && Unlocked(4)) slot->SetActive(true);
}

void NewMenuController::CheckDailyReward() {
    AppController* app = AppController::Instance();
    if (HasShownDailyReward || !ShouldShowDailyReward || !app || app->CurrentSubscriptionInfoState() != SubscriptionInfoState::Ready)
        return;
    HasShownDailyReward = true;
    if (SecurePrefs::GetLong(kDailyRewardDayKey) < app->SubscriptionRedeemDayIndex()) ShowDailyReward();
}

void NewMenuController::RequestLoadScene(const std::string& sceneName) {
    struct Record {
        std::string scene;
        bool hasBeenLoadedForFirstTime = false;
        bool isLoaded = false;
        bool skipped = false;           // the scene is not in this build: nothing to wait for
        Engine::AsyncOperation load;    // the load asked for; done without the scene means it was refused
    };
    auto record = std::make_shared<Record>();
    record->scene = sceneName;
    Dorvel::ActionQueue::Action action;
    action.start = [record] {
        if (!Engine::SceneManager::Exists(record->scene)) {
            Engine::Log::Info("The menu's popup \"" + record->scene + "\" is not in this build; the queue moves on.");
            record->skipped = true;
            return;
        }
        record->load = Engine::SceneManager::LoadScene(record->scene, Engine::LoadSceneMode::Additive);
    };
    action.update = [record] {
        const bool loaded = Engine::SceneManager::IsSceneLoaded(record->scene);
        if (!record->hasBeenLoadedForFirstTime) {
            if (loaded) {
                record->hasBeenLoadedForFirstTime = true;
                record->isLoaded = true;
            } else if (record->load.isDone() && !Engine::SceneManager::IsLoadPending()) {
                Engine::Log::Error("The menu's popup \"" + record->scene + "\" did not load; the queue moves on.");
                record->skipped = true;
            }
        } else if (!loaded) {
            record->isLoaded = false;
        }
    };
    action.completed = [record] { return record->skipped || (record->hasBeenLoadedForFirstTime && !record->isLoaded); };
    actionQueue_.Enqueue(std::move(action));
}

void NewMenuController::ClaimFreeSpin() {
    AppController* app = AppController::Instance();
    if (isFreeSpinAvailable && app && app->CurrentSubscriptionInfoState() == SubscriptionInfoState::Ready) {
        // The wheel stores the day together with the prize, so a spin cut off before it pays keeps it.
        Rewards::GachaController::freeSpinDayKey = kFreeSpinDayKey;
        Rewards::GachaController::freeSpinDay = app->SubscriptionRedeemDayIndex();
        if (!AppController::NewGacha()) {
            Rewards::GachaController::freeSpinDayKey.clear();
            return;
        }
        isFreeSpinAvailable = false;
        UpdateFreeSpinUI();
        return;
    }
    using Dorvel::Localization;
    if (PopupAlert* box = PopupAlert::Create(Localization::GetText("whoops"), Localization::GetText("vip_not_ready"))) {
        box->AddAction(Localization::GetText("ok"), [] {});
        box->Show();
    }
}

void NewMenuController::UpdateFreeSpinUI() {
    SetShown(buttonFreeSpinFreeText, isFreeSpinAvailable);
    if (!buttonFreeSpinTimerText) return;
    buttonFreeSpinTimerText->gameObject()->SetActive(!isFreeSpinAvailable);
    if (isFreeSpinAvailable) return;
    buttonFreeSpinTimerText->SetText(MainController::FreeSpinCountdown());
}

}  // namespace Water
