/*
 * Runs the popup for a won water skin. The static id and callback carry the opener's data into the
 * scene; Start tints the picture from the id, and Use equips the skin before it goes through Close
 * like the other ways out. Close answers the opener once and then asks for the unload.
 */
#include "rewards/fill/FillBonusRewardController.h"

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/WindowPunch.h"

namespace Water::Rewards {

void FillBonusRewardController::Describe(Engine::TypeBuilder& t) {
    using C = FillBonusRewardController;
    t.Field("window", &C::window).Field("water", &C::water).Field("buttonUse", &C::buttonUse).Field("buttonClose", &C::buttonClose);
}

void FillBonusRewardController::Awake() {
    SceneSingleton::Awake();
    if (buttonUse) buttonUse->onClick.AddListener(this, [this] { Use(); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
}

void FillBonusRewardController::Start() {
    Dorvel::PunchWindow(window);
    // Find comes first so that an unknown id keeps the picture's own colour.
    if (water && Cosmetics::Find(Cosmetics::Type::Water, id)) water->SetColor(Cosmetics::GetWater(id).color);
}

void FillBonusRewardController::Use() {
    // Unloading is asynchronous, so a press can still arrive after Close; it must not equip
    // anything.
    if (closed_) return;
    // Only a water the player owns is put on; an unknown id closes without touching the equipped one.
    if (!id.empty() && Cosmetics::HasItem(Cosmetics::Type::Water, id)) Cosmetics::UseItem(Cosmetics::Type::Water, id);
    Close();
}

void FillBonusRewardController::Close() {
    if (closed_) return;
    closed_ = true;
    // The static is emptied before the call, so a callback that sets a new one doesn't have it
    // wiped here. closed_ is already true, which makes a nested Close return.
    auto answer = std::move(callback);
    callback = nullptr;
    if (answer) answer();
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

void FillBonusRewardController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Close();
}

void FillBonusRewardController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // Statics outlive the scene; left set, they would reach the next popup.
    id.clear();
    callback = nullptr;
}

}  // namespace Water::Rewards
