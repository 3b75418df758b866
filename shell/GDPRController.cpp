/*
 * Runs the consent scene as a small set of panels of which one shows at a time. Open stores the
 * wanted page and loads the scene; Awake then connects the buttons, and Start sets the switches
 * and shows that page. An answer is stored before the screen leaves through Back, which blocks
 * further answers while the scene unloads.
 */
#include "shell/GDPRController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/widgets/ToggleSetting.h"
#include "shell/ConsentChoice.h"
#include "shell/PopupPunch.h"

namespace Water {

void GDPRController::Describe(Engine::TypeBuilder& t) {
    using C = GDPRController;
    t.Field("panelIntro", &C::panelIntro).Field("panelSettingsIntro", &C::panelSettingsIntro);
    t.Field("panelSettings", &C::panelSettings).Field("panelSad", &C::panelSad);
    t.Field("toggleAnalytics", &C::toggleAnalytics).Field("toggleAds", &C::toggleAds);
    t.Field("buttonAcceptAll", &C::buttonAcceptAll).Field("buttonIntroSettings", &C::buttonIntroSettings);
    t.Field("buttonSettingsIntroNext", &C::buttonSettingsIntroNext).Field("buttonSettingsIntroBack", &C::buttonSettingsIntroBack);
    t.Field("buttonAcceptNewSettings", &C::buttonAcceptNewSettings).Field("buttonUnderstand", &C::buttonUnderstand);
    t.Field("buttonSadBack", &C::buttonSadBack);
}

bool GDPRController::Open(Page page) {
    // A screen that is already open, or whose scene is known before its controller has woken,
    // counts as success. It keeps its present page, as openAt_ is not touched.
    if (Instance() || Engine::SceneManager::GetSceneByName(kSceneName)) return true;  // one screen at a time
    if (!Engine::SceneManager::CanLoad(kSceneName)) return false;
    // Static because the controller does not exist until the scene loads. It is set before the
    // load so that Start finds it.
    openAt_ = page;
    Engine::SceneManager::LoadScene(kSceneName, Engine::LoadSceneMode::Additive);
    return true;
}

// A button left unset in the scene is skipped, so a layout may leave some out.
void GDPRController::Wire(Engine::UI::Button* button, void (GDPRController::*handler)()) {
    if (button) button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

void GDPRController::Awake() {
    SceneSingleton::Awake();
    Wire(buttonAcceptAll, &GDPRController::AcceptAll);
    Wire(buttonIntroSettings, &GDPRController::ShowSettingsIntro);
    Wire(buttonSettingsIntroNext, &GDPRController::ShowSettings);
    Wire(buttonSettingsIntroBack, &GDPRController::ShowIntro);
    Wire(buttonAcceptNewSettings, &GDPRController::AcceptNewSettings);
    Wire(buttonUnderstand, &GDPRController::Understand);
    Wire(buttonSadBack, &GDPRController::ShowSettings);
}

void GDPRController::Start() {
    // The switches start from the answer given before (both on before any answer).
    if (toggleAnalytics) toggleAnalytics->SetState(ConsentChoice::Analytics(), false);
    if (toggleAds) toggleAds->SetState(ConsentChoice::Ads(), false);
    if (openAt_ == Page::Settings) ShowSettings();
    else ShowIntro();
}

void GDPRController::Update() {
    if (!closing_ && Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Back();
}

void GDPRController::ShowPanel(Engine::GameObject* panel) {
    // Hiding all panels first means no caller has to know which one was showing. A null panel
    // leaves them all hidden.
    for (Engine::GameObject* p : {panelIntro, panelSettingsIntro, panelSettings, panelSad})
        if (p) p->SetActive(false);
    if (!panel) return;
    panel->SetActive(true);
    PunchIn(panel);
}

void GDPRController::ShowIntro() { ShowPanel(panelIntro); }
void GDPRController::ShowSettingsIntro() { ShowPanel(panelSettingsIntro); }
void GDPRController::ShowSettings() { ShowPanel(panelSettings); }
void GDPRController::ShowSad() { ShowPanel(panelSad); }

void GDPRController::AcceptAll() {
    if (closing_) return;
    ConsentChoice::Store(true, true);
    Back();
}

void GDPRController::AcceptNewSettings() {
    if (closing_) return;
    // A missing switch counts as refused here, although an unanswered choice elsewhere counts as
    // allowed.
    const bool analytics = toggleAnalytics && toggleAnalytics->IsOn();
    const bool ads = toggleAds && toggleAds->IsOn();
    // Nothing is stored on a refusal yet. With analytics on and ads off the sad panel opens;
    // Understand then stores (true, false), while its back button returns to the switches as they
    // stand.
    if (analytics && ads) {
        ConsentChoice::Store(true, true);
        Back();
    } else {
        ShowSad();
    }
}

// The refusal stands: the switches as the player left them.
void GDPRController::Understand() {
    if (closing_) return;
    ConsentChoice::Store(toggleAnalytics && toggleAnalytics->IsOn(), toggleAds && toggleAds->IsOn());
    Back();
}

// Leaves without a new answer (the back key too): what was stored before stays.
void GDPRController::Back() {
    if (closing_) return;
    // Set before the unload, which is asynchronous: the screen lives on for a while, and another
    // press could store or unload again. It is not reset, as the controller goes with its scene.
    closing_ = true;
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

}  // namespace Water
