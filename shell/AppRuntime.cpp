// What the application object does after start-up: the per-frame step, pause, the rating prompt, the
// quit box, the remote-variable listener and the click of every button.
#include <cstdio>

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/ScreenStack.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "shell/AppController.h"
#include "shell/MonetisationHooks.h"

namespace Water {

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;

void AppController::Update() {
    // Back key: the quit box, only when the home screen is the one scene and no panel lies over it.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && Engine::SceneManager::sceneCount() == 1 && !ScreenStack::HasOverlay())
        ShowQuitDialog();
    PollServices();
}

void AppController::ShowQuitDialog() {
    using Dorvel::Localization;
    PopupAlert* box = PopupAlert::Create(Localization::GetText("quit"), Localization::GetText("quit_confirm"));
    if (!box) return;
    box->AddAction(Dorvel::ToUpperText(Localization::GetText("no")), [] {});
    box->AddAction(Dorvel::ToUpperText(Localization::GetText("yes")), [] {
        if (auto* host = Qel::QelController::Instance()) host->SaveProgress();
        Engine::Application::Quit();
    });
    box->Show();
}

void AppController::OnApplicationPause(bool paused) {
    OnServicesPause(paused);
    if (!paused) Qel::AdPlacementRules::Instance().OnResume();  // the app-open ad on resume
}

void AppController::ShowRateUs(std::function<void(bool)> callback) {
    using Dorvel::Localization;
    auto answer = [callback](bool rated, bool store) {
        if (store && SecurePrefs::IsInitialized()) SecurePrefs::SetBool("rate", rated);
        if (callback) callback(rated);
    };
    auto* host = Qel::QelController::Instance();
    if (!host) return;
    host->ShowRateUs(Localization::GetText("rate_us_title"), Localization::GetText("rate_us_content"),
                     Localization::GetText("rate_us_rate_now"), Localization::GetText("rate_us_decline"),
                     Localization::GetText("rate_us_remind"), Engine::Settings::Active().Get("storeIdentifier", ""),
                     [answer] { answer(true, true); }, [answer] { answer(true, true); },
                     [answer] { answer(false, true); }, [answer] { answer(false, false); });
}

void AppController::ForceNewUX() {
    RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
    RemoteVars::ForceSet("interstitial", "min_level", std::int32_t{4});
    if (auto* host = Qel::QelController::Instance()) {
        host->onRemoteVarsUpdated.Invoke();
        host->SaveProgress();
    }
}

void AppController::OnRemoteVarsUpdated() {
    Engine::Log::Info("onRemoteVarsUpdated");
    // Interstitial pacing method and banner.
    Qel::AdPlacementRules::Instance().OnRemoteVarsUpdated();
    // A blank name ("expName" defaults to one space) means no experiment.
    const std::string expName = Dorvel::RemoteVars::Get<std::string>("expName");
    if (expName.find_first_not_of(" \t\r\n") != std::string::npos)
        Qel::PublisherAnalytics::AbCohort(expName, Dorvel::RemoteVars::Get<std::string>("expCohort"));
    ValidateMainLevelList();
}

void AppController::OnButtonExClicked(Engine::Transform* transform) {
    if (transform && !Engine::Tweens::IsTweening(transform->gameObject())) {
        Engine::Vec2 scale = transform->localScale();
        Engine::Tweens::PunchScale(transform, scale * -0.15f, 0.2f, 1, 1).SetUnscaledTime();
    }
    if (soundClick) Dorvel::AudioManager::Instance()->Play(soundClick);
}

void AppController::UpdateBAPlayerData() { Water::UpdateBAPlayerData(); }

std::string AppController::SecondsToTimer(std::int64_t seconds) {
    if (seconds <= 60) return std::to_string(seconds) + "s";
    // Whole days are kept in the hours so that a wait of more than a day never reads as a short one.
    std::int64_t hours = seconds / 3600;
    std::int64_t minutes = (seconds % 3600) / 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace Water
