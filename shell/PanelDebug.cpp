#include "shell/PanelDebug.h"

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "foundation/host/QelController.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PanelFade.h"
#include "modes/boss/ChallengeFlowView.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/water/Glass.h"
#include "rewards/race/RaceController.h"

namespace Water {

using Flows::Views::ChallengeFlowView;
using Flows::Views::DontDropFlowView;
using Flows::Views::MainFlowView;

namespace {

void RaiseRemoteVarsUpdated() {
    if (auto* host = Qel::QelController::Instance()) host->onRemoteVarsUpdated.Invoke();
}

// Fills every glass and lets the water run, so the level completes by its own rules. Drawing is
// switched off for the rest of the level instead of blocking the host's input, whose one switch
// would also release any other screen's block.
void CompleteByItself() {
    for (Items::Glass* glass : Engine::FindObjectsOfType<Items::Glass>()) glass->FillWithWater();
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Disabled);
    if (LevelController* level = LevelController::Instance()) level->StartSimulation();
}

bool Shows(Engine::GameObject* go) { return go && go->activeSelf(); }

}  // namespace

bool PanelDebug::Enabled() { return Engine::Settings::Active().Get(kSetting, "0") == "1"; }

void PanelDebug::Describe(Engine::TypeBuilder& t) {
    using P = PanelDebug;
    t.Field("buttonSkip", &P::buttonSkip).Field("buttonVariantA", &P::buttonVariantA).Field("buttonVariantB", &P::buttonVariantB);
    t.Field("buttonVariantC", &P::buttonVariantC).Field("buttonBannerNow", &P::buttonBannerNow);
    t.Field("buttonBannerLater", &P::buttonBannerLater).Field("buttonAppOpenOn", &P::buttonAppOpenOn);
    t.Field("buttonAppOpenOff", &P::buttonAppOpenOff).Field("buttonCosmeticBrowser", &P::buttonCosmeticBrowser);
}

void PanelDebug::Awake() {
    auto wire = [this](Engine::UI::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(this, std::move(f));
    };
    wire(buttonSkip, [this] { SkipLevel(); });
    wire(buttonVariantA, [this] { ChangeVariant("a"); });
    wire(buttonVariantB, [this] { ChangeVariant("b"); });
    wire(buttonVariantC, [this] { ChangeVariant("c"); });
    wire(buttonBannerNow, [this] { ChangeMinBannerLevel(0); });
    wire(buttonBannerLater, [this] { ChangeMinBannerLevel(10); });
    wire(buttonAppOpenOn, [this] { SetAppOpenAdsEnabled(true); });
    wire(buttonAppOpenOff, [this] { SetAppOpenAdsEnabled(false); });
    wire(buttonCosmeticBrowser, [this] { OpenCosmeticBrowser(); });
    if (!Enabled()) gameObject()->SetActive(false);
}

void PanelDebug::OnEnable() {
    if (checked_) return;
    checked_ = true;
    StartCoroutine(StayOverKnownScreens());
}

Engine::Task PanelDebug::StayOverKnownScreens() {
    co_await Engine::Wait::NextFrame();
    GameController* game = GameController::Instance();
    if (!game) co_return;
    auto* view = game->view();
    const bool known = dynamic_cast<MainFlowView*>(view) || dynamic_cast<ChallengeFlowView*>(view) ||
                       dynamic_cast<DontDropFlowView*>(view);
    if (!known) gameObject()->SetActive(false);
}

void PanelDebug::SkipLevel() {
    if (auto* race = Rewards::RaceController::InstanceIfAlive(); race && race->IsResultPanelShown()) return;
    GameController* game = GameController::Instance();
    if (!game) return;
    auto* view = game->view();
    if (auto* main = dynamic_cast<MainFlowView*>(view)) {
        if (main->skipped || !Shows(main->panelGame)) {
            main->NextLevel();
        } else {
            main->skipped = true;
            CompleteByItself();
            return;  // stays open for a second press
        }
    } else if (auto* dontDrop = dynamic_cast<DontDropFlowView*>(view)) {
        // One star and no play time for the level, the next one current, then the screen's completion.
        const std::int64_t level = game->CurrentLevel();
        LevelProgress& progress = LevelDirectory::Instance()->progress();
        progress.CompleteLevel("dont_drop", level, 1, 0);
        progress.ChooseLevel("dont_drop", level + 1);
        dontDrop->OnCompleted();
    } else if (auto* challenge = dynamic_cast<ChallengeFlowView*>(view)) {
        if (!challenge->skipped && Shows(challenge->panelGame)) {
            challenge->skipped = true;
            CompleteByItself();
        }
    }
    gameObject()->SetActive(false);
}

void PanelDebug::ChangeVariant(const std::string& variant) {
    Dorvel::RemoteVars::ForceSet("levelVariant", variant);
    RaiseRemoteVarsUpdated();
    if (GameController* game = GameController::Instance()) game->Retry();
}

void PanelDebug::ChangeMinBannerLevel(int level) {
    Dorvel::RemoteVars::ForceSet("min_banner_level", std::int32_t{level});
    RaiseRemoteVarsUpdated();
}

// The app-open ads at launch and on resume are the two tunables their rule reads.
void PanelDebug::SetAppOpenAdsEnabled(bool enabled) {
    const std::int32_t on = enabled ? 1 : 0;
    Dorvel::RemoteVars::ForceSet("ads_InterOpen_ColdStart", on);
    Dorvel::RemoteVars::ForceSet("ads_InterOpen_AppResume", on);
    RaiseRemoteVarsUpdated();
}

void PanelDebug::OpenCosmeticBrowser() {
    if (!Engine::SceneManager::CanLoad("CosmeticBrowser")) return;
    PanelFade::ShowBlockingInput([] { Engine::SceneManager::LoadScene("CosmeticBrowser", Engine::LoadSceneMode::Additive); });
}

}  // namespace Water
