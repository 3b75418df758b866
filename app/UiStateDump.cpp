/*
 * Gathers the current state of the engine and the game into one JSON object and writes it to a
 * file. Json reads live objects through global accessors, so the runtime and its scenes must still
 * exist when it is called. GameApp::Run calls Write after the last frame and before it closes the
 * input. A lookup tested for null that finds nothing leaves its key in place as false or an empty
 * list.
 */
#include "app/UiStateDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/SafeFile.h"
#include "engine/resources/Json.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/host/QelController.h"
#include "foundation/ui/GlobalLoadingView.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/GameController.h"
#include "shell/MainController.h"

namespace Waterline {

std::string UiStateDump::Json() {
    Engine::Json state;
    state["frame"] = Engine::Time::frameCount();
    // The game asked to end (its quit box's yes) before the run's frames were over.
    Engine::Runtime* rt = Engine::Runtime::Current();
    state["quit"] = rt && rt->quitRequested();
    Engine::Json scenes = Engine::Json::array();
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        if (Engine::Scene* s = Engine::SceneManager::GetSceneAt(i); s && !s->isUnloading()) scenes.push_back(s->name());
    state["scenes"] = scenes;

    // The alpha is read only while the overlay is active, so a missing or hidden fade reports 0.
    Water::PanelFade* fade = Water::PanelFade::InstanceIfAlive();
    bool fadeShown = fade && fade->overlay && fade->overlay->activeInHierarchy();
    state["fade"] = {{"shown", fadeShown}, {"alpha", fadeShown ? fade->alpha() : 0.0f}, {"fading", Water::PanelFade::isFading()}};
    // Without a host the input counts as not blocked.
    auto* host = Qel::QelController::Instance();
    state["inputBlocked"] = host && !host->IsInputEnabled();
    state["loading"] = Water::GlobalLoadingView::IsShown();
    state["messageBox"] = Water::PopupAlert::IsVisible();
    state["adShowing"] = Engine::AdMediation::Get().IsShowing();
    // A canvas that is already active does not count until the controller has finished starting.
    auto* home = Water::MainController::Instance();
    state["home"] = home && !home->isStarting() && home->canvas && home->canvas->activeInHierarchy();
    auto* game = Water::GameController::Instance();
    state["level"] = game && game->isReady();

    Engine::Json buttons = Engine::Json::array();
    if (auto* ui = Engine::UI::UiSystem::Current()) {
        for (auto* control : ui->PressableControls()) {
            Engine::GameObject* object = control->gameObject();
            Engine::Vec2 corners[4];
            object->GetComponent<Engine::UI::RectTransform>()->GetWorldCorners(corners);
            Engine::Scene* scene = object->scene();
            // Corners 0 and 2 are opposite, so their difference gives the size: (100, 200) and
            // (300, 260) become the rectangle 100, 200, 200, 60.
            buttons.push_back({{"name", object->name()},
                               {"scene", scene ? scene->name() : ""},
                               {"rect", {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y}}});
        }
    }
    state["buttons"] = buttons;
    // What the screen says, so that a press that only changes a label (a switch, a counter) shows.
    Engine::Json texts = Engine::Json::array();
    // Visibility is asked of the interface system, so without one the list stays empty.
    if (auto* ui = Engine::UI::UiSystem::Current())
        for (auto* text : Engine::FindObjectsOfType<Engine::UI::Text>())
            if (!text->text().empty() && ui->IsVisible(text->gameObject())) texts.push_back(text->text());
    state["texts"] = texts;
    return state.dump(1);
}

bool UiStateDump::Write(const std::string& path) {
    // The whole text exists before the file is touched. A false result makes GameApp::Run return
    // 1.
    std::string text = Json();
    std::string error;
    if (Engine::SafeFile::WriteAtomic(path, Engine::AsBytes(text), &error)) return true;
    Engine::Log::Error("Could not write the interface state " + path + ": " + error);
    return false;
}

}  // namespace Waterline
