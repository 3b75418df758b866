/*
 * Connects the settings buttons to the sound host, localization, stored preferences, ad consent,
 * outside pages and the app's cloud calls. Awake wires the buttons to member functions through
 * Wire; Start then hides the fade panel and the cloud controls and fills the labels. The sound
 * state is not kept here: labels read it anew from the host, or from SecurePrefs when there is no
 * host, so a toggle must come before UpdateSoundUI. Unset widgets and a missing host or app are
 * skipped without an error.
 */
#include "shell/SettingsController.h"

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "shell/AppController.h"

namespace Water {

using Dorvel::Localization;

namespace {

constexpr const char* kDefaultPublisher = "https://publisher.waterline.invalid";

// Only the name is upper-cased here; the on or off word is shown as localization gives it. With
// muted true and an id whose text is "Music", the result is "MUSIC: " followed by the text of
// "off".
std::string SoundLabel(const char* id, bool muted) {
    return Dorvel::ToUpperText(Localization::GetText(id)) + ": " + Localization::GetText(muted ? "off" : "on");
}

// The running host is asked first; the stored flag answers only when no host exists, so the label
// can be drawn without one.
bool MusicMuted() {
    auto* host = Qel::QelController::Instance();
    return host ? host->IsMuted() : Dorvel::SecurePrefs::GetBool("mute");
}

bool SfxMuted() {
    auto* host = Qel::QelController::Instance();
    return host ? host->IsSFXMuted() : Dorvel::SecurePrefs::GetBool("mute_sfx");
}

void Verbose(const std::string& message) {
    if (auto* host = Qel::QelController::Instance()) host->VerboseLog(message);
}

}  // namespace

void SettingsController::Describe(Engine::TypeBuilder& t) {
    t.Field("satoriText", &SettingsController::satoriText)
        .Field("musicText", &SettingsController::musicText)
        .Field("sfxText", &SettingsController::sfxText)
        .Field("panelSaveLoad", &SettingsController::panelSaveLoad)
        .Field("buttonDelete", &SettingsController::buttonDelete)
        .Field("buttonPrivacy", &SettingsController::buttonPrivacy)
        .Field("buttonBack", &SettingsController::buttonBack)
        .Field("buttonMusic", &SettingsController::buttonMusic)
        .Field("buttonSfx", &SettingsController::buttonSfx)
        .Field("buttonLanguage", &SettingsController::buttonLanguage)
        .Field("buttonRate", &SettingsController::buttonRate)
        .Field("buttonLike", &SettingsController::buttonLike)
        .Field("buttonFollow", &SettingsController::buttonFollow)
        .Field("buttonSave", &SettingsController::buttonSave)
        .Field("buttonLoad", &SettingsController::buttonLoad)
        .Field("buttonDeleteProgress", &SettingsController::buttonDeleteProgress);
}

// The listener is registered under this object and calls the member through the pointer, so a
// handler takes no arguments and returns nothing. A button the scene left unset is skipped.
void SettingsController::Wire(Engine::UI::Button* button, void (SettingsController::*handler)()) {
    if (!button) return;
    button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

void SettingsController::Awake() {
    SceneSingleton::Awake();
    Wire(buttonBack, &SettingsController::Back);
    Wire(buttonMusic, &SettingsController::ToggleMusic);
    Wire(buttonSfx, &SettingsController::ToggleSFX);
    Wire(buttonLanguage, &SettingsController::ToggleLanguage);
    Wire(buttonPrivacy, &SettingsController::ShowGDPR);
    Wire(buttonRate, &SettingsController::RateUs);
    Wire(buttonLike, &SettingsController::LikeUs);
    Wire(buttonFollow, &SettingsController::FollowUs);
    Wire(buttonSave, &SettingsController::SaveProgress);
    Wire(buttonLoad, &SettingsController::LoadProgress);
    Wire(buttonDeleteProgress, &SettingsController::DeleteProgress);
}

void SettingsController::Start() {
    PanelFade::Hide();
    UpdateSoundUI();
    // The cloud copy is not offered on this platform.
    if (panelSaveLoad) panelSaveLoad->SetActive(false);
    if (buttonDelete) buttonDelete->SetActive(false);
    if (satoriText) satoriText->SetText(Dorvel::RemoteVars::Get<std::string>("testOptionsTitle"));
    // The labels hold text already translated, so they are rebuilt when the language changes;
    // ToggleLanguage relies on this and does not refresh them itself.
    Localization::OnLanguageChanged().AddListener(this, [this] { UpdateSoundUI(); });
}

void SettingsController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Back();
}

std::string SettingsController::MusicLabel() { return SoundLabel("music", MusicMuted()); }
std::string SettingsController::SfxLabel() { return SoundLabel("sfx", SfxMuted()); }

void SettingsController::UpdateSoundUI() {
    Engine::Log::Info("update sound ui");
    if (musicText) musicText->SetText(MusicLabel());
    if (sfxText) sfxText->SetText(SfxLabel());
}

void SettingsController::Back() {
    // The unload is left to the callback given to the fade panel. That callback captures nothing,
    // so it does not depend on this screen still existing when it runs.
    PanelFade::ShowBlockingInput([] {
        PanelFade::Hide();
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
    });
}

void SettingsController::ToggleMusic() {
    if (auto* host = Qel::QelController::Instance()) host->ToggleMuteMusic();
    UpdateSoundUI();
    // Read after the toggle and negated: the tracked value is true when music is now on. Without a
    // host nothing was toggled, and the stored state is reported.
    Qel::DDNAExtension::TrackOptions("Music", !MusicMuted());
}

void SettingsController::ToggleSFX() {
    if (auto* host = Qel::QelController::Instance()) host->ToggleMuteSFX();
    UpdateSoundUI();
    Qel::DDNAExtension::TrackOptions("SFX", !SfxMuted());
}

void SettingsController::ToggleLanguage() {
    Localization::NextLanguage();
    // Stored after the switch, so the name saved is that of the new language.
    Dorvel::SecurePrefs::SetString("language", Localization::GetCurrentLanguageName());
}

void SettingsController::ShowGDPR() {
    // A null error ends the matter with a log line. With an error the privacy page opens in the
    // browser instead, so the player still reaches the privacy information, and the error is
    // logged with its code name.
    Engine::AdMediation::Get().ShowConsentFlow([](const Engine::AdMediation::ErrorInfo* error) {
        if (!error) {
            Verbose("Max Consent Showing");
            return;
        }
        Engine::Platform::OpenURL(PrivacyUrl());
        Verbose(error->message + " ERROR CODE: " + Engine::AdMediation::ConsentErrorName(error->code));
    });
}

void SettingsController::RateUs() {
    if (auto* app = AppController::Instance()) app->ShowRateUs(nullptr);
}

void SettingsController::LikeUs() { Engine::Platform::OpenURL(LikeUrl()); }
void SettingsController::FollowUs() { Engine::Platform::OpenURL(FollowUrl()); }

std::string SettingsController::LikeUrl() {
    return Engine::Settings::Active().Get("socialLikeUrl", std::string(kDefaultPublisher) + "/like/");
}
std::string SettingsController::FollowUrl() {
    return Engine::Settings::Active().Get("socialFollowUrl", std::string(kDefaultPublisher) + "/follow/");
}
std::string SettingsController::PrivacyUrl() {
    // Unlike the like and follow addresses, which a setting replaces whole, this setting is only
    // the base: "/privacy/" is appended to it too, so it should not end in a slash.
    return Engine::Settings::Active().Get("publisherUrl", kDefaultPublisher) + "/privacy/";
}

void SettingsController::SaveProgress() {
    if (auto* app = AppController::Instance()) app->SaveToCloud();
}

void SettingsController::LoadProgress() {
    // Loading runs only from the box's confirming action; if no box can be made, nothing is
    // loaded. The app is looked up when the player confirms, not when the box opens.
    PopupAlert* box = PopupAlert::Create(Localization::GetText("load"), Localization::GetText("load_progress_confirm"));
    if (!box) return;
    box->AddAction(Localization::GetText("load"), [] {
        if (auto* app = AppController::Instance()) app->LoadFromCloud();
    });
    box->AddAction(Localization::GetText("cancel"), [] {});
    box->Show();
}

void SettingsController::DeleteProgress() {
    // Confirmed in the same way as loading: without a box, or on cancel, the cloud save is left
    // alone.
    PopupAlert* box = PopupAlert::Create(Localization::GetText("delete"), Localization::GetText("delete_progress_confirm"));
    if (!box) return;
    box->AddAction(Localization::GetText("delete"), [] {
        if (auto* app = AppController::Instance()) app->DeleteSaveFromCloud();
    });
    box->AddAction(Localization::GetText("cancel"), [] {});
    box->Show();
}

}  // namespace Water
