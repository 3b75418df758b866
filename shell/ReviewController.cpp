#include "shell/ReviewController.h"

#include "engine/config/Settings.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "shell/PopupPunch.h"

namespace Water {

using Dorvel::Localization;

void ReviewController::Describe(Engine::TypeBuilder& t) {
    t.Field("window", &ReviewController::window).Field("buttonStars", &ReviewController::buttonStars);
    t.Field("buttonClose", &ReviewController::buttonClose);
}

std::string ReviewController::StorePageUrl() {
    return Engine::Settings::Active().Get("storePageUrl", "https://store.waterline.invalid/app/waterline");
}

void ReviewController::Awake() {
    SceneSingleton::Awake();
    for (std::size_t i = 0; i < buttonStars.size(); ++i)
        if (Engine::UI::Button* b = buttonStars[i]) b->onClick.AddListener(this, [this, star = static_cast<int>(i) + 1] { OnClick(star); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [this] { Close(); });
}

void ReviewController::Start() { PunchIn(window); }

void ReviewController::Update() {
    if (!closing_ && Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Close();
}

void ReviewController::OnClick(int star) {
    if (closing_) return;
    if (star < 4) {
        if (PopupAlert* box = PopupAlert::Create(Localization::GetText("review_thanks_title"), Localization::GetText("review_thanks_message"))) {
            box->AddAction(Localization::GetText("ok"), [] {});
            box->Show();
        }
    } else {
        Engine::Platform::OpenURL(StorePageUrl());
    }
    Close();
}

void ReviewController::Close() {
    if (closing_) return;
    closing_ = true;
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::SetBool(kRatedKey, true);
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

}  // namespace Water
