/*
 * Boots the app's services once per run, then serves saving, settings, input blocking and remote
 * event windows. Awake lets one surviving instance run RunCreation, whose order matters: the store
 * opens before the save file is read into it, and the progress listener is attached before the
 * launcher chain starts. Flags carry each outcome forward: storeOpen gates the settings steps,
 * isSecurePrefsLoaded gates SaveProgress, and HasLoadedRemoteVars ends the attempts to announce
 * the remote variables. Saves are written in the background, so Update polls for a failed one and
 * tells the player.
 */
#include "foundation/host/QelController.h"

#include <sys/utsname.h>

#include <clocale>
#include <cmath>
#include <exception>

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DevicePreferences.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screen.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/services/OutsideServices.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/FoundationSettings.h"
#include "foundation/host/UtcClock.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"

namespace Qel {

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using Engine::Log;

namespace {

// Runs one creation step; a failure is logged and the creation goes on with the next step.
template <class F>
void step(const char* what, F&& body) {
    // Whatever the body did before it threw stays done. Results therefore travel through flags
    // outside the body: storeOpen and saveUsable start false and stay false when their step
    // throws.
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string("The service host's creation step \"") + what + "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("The service host's creation step \"") + what + "\" failed.");
    }
}

// A text set in the scene wins over the setting of the same name; the fallback is passed along for
// when that setting is absent too.
std::string settingOr(const std::string& field, const char* name, const char* fallback = "") {
    return field.empty() ? Engine::Settings::Active().Get(name, fallback) : field;
}

}  // namespace

void QelController::Awake() {
    // 1. One host per run: a later copy (the first scene loaded again) removes itself.
    SceneSingleton::Awake();
    // The base Awake runs first because this test relies on the instance it settles. Returning
    // here keeps a duplicate from opening the store or starting the launchers again.
    if (Instance() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    RunCreation();
}

void QelController::RunCreation() {
    // 2.
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    // 3. Numbers are written and read by NumberText, which ignores the locale; the C library's numeric
    // locale is fixed too, so that nothing underneath writes "," decimals.
    step("number format", [&] {
        // Passing null only asks for the current locale. The answer is copied into a string, and
        // before the change below, because a later setlocale call may overwrite the text behind
        // the pointer.
        if (normalCulture_.empty()) {
            const char* current = std::setlocale(LC_NUMERIC, nullptr);
            normalCulture_ = current ? current : "C";
        }
        std::setlocale(LC_NUMERIC, "C");
    });
    // 4, 5.
    isReady = true;
    // isReady is already true here although the store is still closed, so it says that creation
    // has begun, not that saved data can be read.
    Engine::Time::SetTargetFrameRate(60);
    // 6.
    step("publisher ads configuration", [] { Engine::PublisherAds::Get().SetRemoteConfiguration("bidOptimization", "true"); });
    // 7.
    step("web-portal bridge", [&] {
        // Calling an empty std::function throws std::bad_function_call, so links are tested before
        // they are called.
        if (links.tavuInit) links.tavuInit();
    });
    // 8. A bad key is contained: the store stays closed, nothing is read or saved, the rest goes on.
    bool storeOpen = false;
    step("secure store", [&] {
        std::string error;
        storeOpen = SecurePrefs::Init(settingOr(securePrefsKey, "securePrefsKey"), settingOr(securePrefsSerializeKey, "securePrefsSerializeKey"), &error);
        if (!storeOpen) Log::Error("The secure store could not be opened: " + error + " Progress will not be saved in this run.");
    });
    if (storeOpen) {
        // 9, 10. Saving opens only when the file there was read, was absent, or was kept aside: a save
        // that could not be read is never overwritten by this run's progress.
        bool saveUsable = false;
        step("save file", [&] { saveUsable = ReadSaveFile(); });
        // This result, not the open store, decides whether SaveProgress may write. After a refused
        // file the store still works in memory, so settings can change during the run without
        // reaching the disk.
        isSecurePrefsLoaded = saveUsable;
        // 11. First run.
        step("first-run settings", [&] {
            // The key "mute" stands for all three settings. The test has to follow the file read:
            // before it, the store would look like a first run even when saved choices exist.
            if (!SecurePrefs::HasKey("mute")) {
                SecurePrefs::SetBool("mute", false);
                SecurePrefs::SetBool("mute_sfx", false);
                SecurePrefs::SetBool("vibration", true);
            }
        });
        // 12.
        step("sound settings", [&] {
            // Only a stored true is passed on; a stored false makes no call and leaves the sound
            // as it started.
            if (SecurePrefs::GetBool("mute")) ApplyMusicMute(true);
            if (SecurePrefs::GetBool("mute_sfx")) ApplySfxMute(true);
        });
        // 13.
        step("onSecurePrefsInitialized", [&] { onSecurePrefsInitialized.Invoke(); });
    }
    // 14. Each on its own, so that one duplicate does not keep the others out.
    step("ad tunables", [&] {
        RemoteVars::Add("ads", "interstitial_repeat", static_cast<std::int32_t>(interstitialRepeat), true);
        RemoteVars::Add("ads", "interstitial_delay", interstitialDelay, true);
        RemoteVars::Add("ads", "applovin_max_android_api_level", std::int32_t{28}, true);
    });
    // 15.
    if (verboseLog) step("remote variable listing", [] { RemoteVars::LogAllVariables(); });
    // 16. Always reached: input is never left blocked by a failed step.
    EnableInput();
    // 17.
    step("event hub session", [&] {
        if (links.initializeSession) links.initializeSession();
        // The test captures nothing and reads a static flag, so it does not depend on the host's
        // lifetime. Its answer turns true at step 21.
        if (links.addReadinessTest) links.addReadinessTest([] { return isEzLauncherReady; });
    });
    // 18 to 20.
    step("launchers", [&] { MakeLaunchers(); });
    step("ad callbacks", [&] {
        if (links.subscribeAdCallbacks) links.subscribeAdCallbacks();
    });
    step("launcher chain", [&] {
        // Listening starts before Launch so that progress reported during the call is not missed.
        // The id is kept because the handler captures this and must be removed in OnDestroy.
        progressListener_ = EzLauncher::onProgress().AddListener(this, [this](float p) { OnLauncherProgress(p); });
        EzLauncher::Launch(launchers_);
    });
    // 21.
    isEzLauncherReady = true;
    // 22.
    if (interstitialAdCounter == -1) interstitialAdCounter = 0;
    // A value other than -1 was set earlier and is kept. Unscaled time does not bend when the
    // game's time scale changes.
    if (interstitialAdLastShown == -1) interstitialAdLastShown = static_cast<float>(Engine::Time::unscaledTime());
    // 23.
    hapticManager_ = std::make_unique<HapticManager>();
    // 24.
    step("remote variables", [&] { TryToLoadRemoteVars(); });
}

// True in four cases: no file, a folder in its place, a file that parsed, and a damaged file that
// was moved aside. Damage found by Load, by Deserialize or through an exception falls through to
// the shared tail; a denied read returns early and leaves the file alone.
bool QelController::ReadSaveFile() {
    using Engine::SafeFile;
    std::filesystem::path file = SaveFilePath();
    std::string error;
    try {
        SafeFile::ReadResult read = Dorvel::SaveFile::Load(file);
        switch (read.status) {
            case SafeFile::Status::Missing: return true;  // first run: nothing to read
            case SafeFile::Status::Denied:
                // Not damaged: this user may not read it. It stays where it is, untouched.
                saveRefusal_ = "The save file is not readable by this user: " + read.error +
                               ". Progress is not saved in this run, so that the save is not overwritten.";
                Log::Error(saveRefusal_);
                return false;
            case SafeFile::Status::Folder:
                // Nothing to keep aside or to lose; every save reports that it cannot replace the folder.
                Log::Error("The save file cannot be read: " + read.error + ". Progress cannot be saved until it is moved.");
                return true;
            case SafeFile::Status::Ok:
                // A file that loads but does not parse counts as damaged: error now holds the
                // reason, and the break leads to the move below.
                if (SecurePrefs::Deserialize(read.content, &error)) return true;
                break;
            default: error = read.error; break;
        }
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    Log::Error("Error parsing save file: " + error);
    // The store stays empty; the unreadable file is kept for recovery before anything may replace it.
    std::string why;
    // An empty result means the damaged file is still at the save path, where the next save would
    // replace it, so saving has to stay off. After a successful move saveRefusal_ stays empty.
    if (auto aside = Dorvel::SaveFile::MoveAside(file, &why)) {
        Log::Warning("The unreadable save file was kept as " + aside->filename().string() + ".");
        return true;
    }
    saveRefusal_ = "The unreadable save file " + file.string() + " could not be kept aside (" + why +
                   "); progress is not saved in this run, so that it is not overwritten.";
    Log::Error(saveRefusal_);
    return false;
}

// Only the Amazon and Max launchers join the chain here. The Adjust, Facebook and Firebase ones
// are made now but held back until OnMediationInitialized adds them. An empty token or SDK key
// leaves that launcher null, and code that uses it later tests for this.
void QelController::MakeLaunchers() {
    const auto& settings = Engine::Settings::Active();
    std::string token = settings.Get("adjustAppToken");
    if (!token.empty()) adjustLauncher_ = std::make_shared<AdjustLauncher>(token);
    firebaseLauncher_ = std::make_shared<FirebaseLauncher>();
    facebookLauncher_ = std::make_shared<FacebookLauncher>();
    amazonLauncher_ = std::make_shared<AmazonLauncher>(settings.Get("amazonAppId"));
    AddLauncher(amazonLauncher_);
    std::string sdkKey = settings.Get("maxSdkKey");
    if (!sdkKey.empty()) {
        maxLauncher_ = std::make_shared<MaxLauncher>(sdkKey, settings.Get("maxEifc"));
        // The callback may arrive after the host is destroyed; the weak reference then yields null
        // and the call does nothing.
        Engine::WeakRef<QelController> self(this);
        maxLauncher_->SetOnSdkInitialized([self](const Engine::AdMediation::Configuration& c) {
            if (auto* host = self.get()) host->OnMediationInitialized(c);
        });
        AddLauncher(maxLauncher_);
    }
}

// Order of adding is kept, and the same object is not added twice, so a repeated
// OnMediationInitialized does not lengthen the list.
void QelController::AddLauncher(const std::shared_ptr<ILauncher>& launcher) {
    if (!launcher) return;
    for (auto& l : launchers_)
        if (l == launcher) return;
    launchers_.push_back(launcher);
}

void QelController::Update() {
    // Creation has already tried once; this repeats the attempt each frame for as long as the flag
    // is down.
    if (!HasLoadedRemoteVars) TryToLoadRemoteVars();
    // The write ends some time after SaveProgress returns, so its outcome has to be polled. An
    // empty path means that no save was handed to the writer yet.
    if (!saveFailureShown_ && !lastSavePath_.empty() && Dorvel::SaveFile::LastSaveFailed(lastSavePath_)) {
        // Told once: every later save point tries again, and a lasting failure would otherwise stack boxes.
        saveFailureShown_ = true;
        using Dorvel::Localization;
        if (Water::PopupAlert* box = Water::PopupAlert::Create(Localization::GetText("whoops"), Localization::GetText("save_failed"))) {
            box->AddAction(Localization::GetText("ok"), [] {});
            box->Show();
        }
    }
}

bool QelController::IsProgressUnsaved() {
    QelController* host = Instance();
    if (!host) return false;
    // A refused save returns before lastSavePath_ is set, so asking the writer alone would miss
    // it.
    if (host->saveRefusedAtSavePoint_) return true;
    return !host->lastSavePath_.empty() && Dorvel::SaveFile::LastSaveFailed(host->lastSavePath_);
}

void QelController::OnDestroy() {
    // A duplicate that left Awake early still has id 0 and skips this.
    if (progressListener_) EzLauncher::onProgress().RemoveListener(progressListener_);
    // Only a blocker given through SetInputBlocker is destroyed here; one found among the children
    // goes with the host's own object.
    if (ownsBlocker_)
        if (Engine::GameObject* blocker = inputBlocker_.get()) Engine::Destroy(blocker);
    SceneSingleton::OnDestroy();
}

void QelController::TryToLoadRemoteVars() {
    if (HasLoadedRemoteVars) return;
    VerboseLog("[RemoteConfig] Converting RemoteConfig to RemoteVars");
    onRemoteVarsUpdated.Invoke();
    // The flag goes up after the event, so an invocation that throws leaves it down and Update
    // tries again.
    HasLoadedRemoteVars = true;
}

// --- Input blocker ---------------------------------------------------------------------------

void QelController::SetBlocker(bool blocked) {
    // The state is recorded even when there is no blocker object, because IsInputBlocked answers
    // from this flag.
    inputBlocked_ = blocked;
    if (!blockerLookedUp_) {
        // Set before the search, so a host without a blocker child searches once and not on every
        // call.
        blockerLookedUp_ = true;
        const auto& registry = Engine::TypeRegistry::Instance();
        for (int i = 0; i < transform()->childCount() && !inputBlocker_; ++i) {
            Engine::GameObject* child = transform()->GetChild(i)->gameObject();
            // A child that is switched off is passed over, so the search finds only a blocker that
            // is active at the first call.
            if (!child->activeSelf()) continue;
            for (auto& c : child->components())
                if (registry.NameOf(*c) == "Touchable") inputBlocker_ = child;
        }
    }
    if (auto* blocker = inputBlocker_.get()) blocker->SetActive(blocked);
}

void QelController::SetInputBlocker(Engine::GameObject* blocker) {
    inputBlocker_ = blocker;
    blockerLookedUp_ = true;
    ownsBlocker_ = blocker != nullptr;
    // The current state is applied at once: a blocker installed before creation covers the screen
    // until step 16 lifts it.
    if (blocker) blocker->SetActive(inputBlocked_);
}

void QelController::DisableInput() { SetBlocker(true); }
void QelController::EnableInput() { SetBlocker(false); }

bool QelController::IsInputBlocked() {
    QelController* host = Instance();
    return host && host->inputBlocked_;
}

// --- Saving and settings ---------------------------------------------------------------------

std::filesystem::path QelController::SaveFilePath() {
    std::string name = settingOr(securePrefsFilename, "securePrefsFilename", "save.dat");
    // The scene's own field passes no settings rule: it is held to the same one here.
    if (!Dorvel::FoundationSettings::IsOwnSaveFileName(name)) {
        Log::Error("The save file name of the service host is not a plain file name of its own; \"save.dat\" is used.");
        name = "save.dat";
    }
    return PersistentDataPath() / name;
}

void QelController::SaveProgress() {
    if (!isSecurePrefsLoaded) {
        // Pausing and losing focus also save, so the reason is logged at the first refusal only.
        if (!saveRefusal_.empty() && !saveRefusalShown_) Log::Warning(saveRefusal_);
        saveRefusalShown_ = true;
        saveRefusedAtSavePoint_ = !saveRefusal_.empty();
        return;
    }
    // Listeners run before Serialize so that values they put in the store are part of this save.
    onBeforeSaveProgress.Invoke();
    auto blob = SecurePrefs::Serialize();
    // Without a blob nothing is written and lastSavePath_ keeps naming the previous save, whose
    // outcome is still the one reported.
    if (!blob) return;
    // Written on the background writer: the frame that wins a level does not wait for the disk.
    lastSavePath_ = SaveFilePath();
    Dorvel::SaveFile::WriteInBackground(lastSavePath_, std::move(*blob), "Error while saving data: ");
}

std::filesystem::path QelController::PersistentDataPath() {
    Engine::DevicePreferences& prefs = devicePreferences ? *devicePreferences : Engine::DevicePreferences::Shared();
    std::string stored = prefs.GetString("persistentDataPath");
    // The first answer is stored and wins from then on, so the save stays in one folder even if
    // the platform later reports another.
    if (!stored.empty()) return stored;
    std::filesystem::path folder = Engine::Platform::PersistentDataPath();
    prefs.SetString("persistentDataPath", folder.string());
    prefs.Save();
    return folder;
}

// With the store closed these three answer false: sound counts as not muted, but vibration counts
// as off, so TriggerTaptic and Vibrate do nothing.
bool QelController::IsMuted() const { return SecurePrefs::IsInitialized() && SecurePrefs::GetBool("mute"); }
bool QelController::IsSFXMuted() const { return SecurePrefs::IsInitialized() && SecurePrefs::GetBool("mute_sfx"); }
bool QelController::IsVibrationEnabled() const { return SecurePrefs::IsInitialized() && SecurePrefs::GetBool("vibration"); }

// Changes the sound without touching the store, so creation can apply a saved choice and the
// toggle can apply a new one.
void QelController::ApplyMusicMute(bool muted) {
    auto* audio = Dorvel::AudioManager::Instance();
    muted ? audio->MuteMusic() : audio->UnmuteMusic();
}
void QelController::ApplySfxMute(bool muted) {
    auto* audio = Dorvel::AudioManager::Instance();
    muted ? audio->MuteSFX() : audio->UnmuteSFX();
}

// With the store closed the toggle does nothing, so sound and setting cannot drift apart. The new
// value reaches the file with the next SaveProgress.
void QelController::ToggleMuteMusic() {
    if (!SecurePrefs::IsInitialized()) return;
    bool muted = !SecurePrefs::GetBool("mute");
    SecurePrefs::SetBool("mute", muted);
    ApplyMusicMute(muted);
}

void QelController::ToggleMuteSFX() {
    if (!SecurePrefs::IsInitialized()) return;
    bool muted = !SecurePrefs::GetBool("mute_sfx");
    SecurePrefs::SetBool("mute_sfx", muted);
    ApplySfxMute(muted);
}

void QelController::ToggleVibration() {
    if (!SecurePrefs::IsInitialized()) return;
    SecurePrefs::SetBool("vibration", !SecurePrefs::GetBool("vibration"));
}

void QelController::TriggerTaptic(float power) {
    if (hapticManager_ && IsVibrationEnabled()) hapticManager_->Execute(power);
}

void QelController::Vibrate() {
    if (IsVibrationEnabled()) Engine::Haptics::Vibrate();
}

void QelController::PlayClickSound() {
    if (soundClick) Dorvel::AudioManager::Instance()->Play(soundClick);
}

void QelController::VerboseLog(const std::string& message) const {
    if (verboseLog) Log::Info(message);
}

// --- Screen measures -------------------------------------------------------------------------

float QelController::Dpi() { return Engine::Screen::dpi(); }

float QelController::ScreenSizeInInches() {
    float dpi = Dpi();
    // An unknown density gives 0 inches, which IsTablet reads as no tablet. Otherwise 1080 x 1920
    // pixels at 480 dpi are 2.25 x 4 inches, a diagonal of about 4.6.
    if (dpi <= 0) return 0;
    float w = static_cast<float>(Engine::Screen::width()) / dpi, h = static_cast<float>(Engine::Screen::height()) / dpi;
    return std::sqrt(h * h + w * w);
}

int QelController::ParseAndroidAPILevel(const std::string& description) {
    auto dash = description.find('-');
    // "API-28" has its dash at index 3, so "28" is parsed and gives 28. "API-" ends at the dash
    // and gives 0, as does a text without a dash, such as "Linux 6.1.0".
    if (dash == std::string::npos || dash + 1 >= description.size()) return 0;
    return Dorvel::NumberText::ParseInt32(description.substr(dash + 1, 3)).value_or(0);
}

int QelController::GetAndroidAPILevel() {
    struct utsname u {};
    if (::uname(&u) != 0) return 0;
    return ParseAndroidAPILevel(std::string(u.sysname) + " " + u.release);
}

// --- Remote event windows --------------------------------------------------------------------

void QelController::ScheduleRemoteEvent(const std::string& collection, std::int64_t startTest, std::int64_t finishTest) {
    // Both values go in as 64-bit integers, the type with which the getters below ask for them.
    RemoteVars::Add(collection, "start", startTest, false);
    RemoteVars::Add(collection, "finish", finishTest, false);
}

std::int64_t QelController::GetRemoteEventStartDate(const std::string& collection) {
    // An unnamed collection starts and ends at the earliest date, so it is never active and has no
    // time left.
    if (collection.empty()) return Dorvel::UtcClock::kMinTicks;
    return Dorvel::UtcClock::FromUnixSeconds(RemoteVars::Get<std::int64_t>(collection, "start"));
}

std::int64_t QelController::GetRemoteEventExpiredDate(const std::string& collection) {
    if (collection.empty()) return Dorvel::UtcClock::kMinTicks;
    return Dorvel::UtcClock::FromUnixSeconds(RemoteVars::Get<std::int64_t>(collection, "finish"));
}

bool QelController::IsRemoteEventActive(const std::string& collection) {
    std::int64_t now = Dorvel::UtcClock::NowTicks();
    // Both ends belong to the window: from 100 to 200 it is active at 100 and at 200, but not at
    // 201.
    return GetRemoteEventStartDate(collection) <= now && now <= GetRemoteEventExpiredDate(collection);
}

std::int64_t QelController::GetRemoteEventDuration(const std::string& collection) {
    // This is the time left, not the window's length, and the start is not consulted. With the end
    // at 200, now at 150 gives 50, and now at 230 gives -30, which becomes 0.
    std::int64_t left = GetRemoteEventExpiredDate(collection) - Dorvel::UtcClock::NowTicks();
    return left < 0 ? 0 : left;
}

// --- Registration ----------------------------------------------------------------------------

void QelController::Describe(Engine::TypeBuilder& t) {
    t.Field("securePrefsKey", &QelController::securePrefsKey)
        .Field("securePrefsSerializeKey", &QelController::securePrefsSerializeKey)
        .Field("securePrefsFilename", &QelController::securePrefsFilename)
        .Field("interstitialRepeat", &QelController::interstitialRepeat)
        .Field("interstitialDelay", &QelController::interstitialDelay)
        .Field("verboseLog", &QelController::verboseLog)
        .Field("soundClick", &QelController::soundClick);
}

void QelController::ResetRun() {
    // Only static state needs clearing; the fields of a host begin fresh with the next object.
    isReady = false;
    isEzLauncherReady = false;
    AmazonLauncher::ResetRun();
    MaxLauncher::ResetRun();
    AdjustLauncher::ResetRun();
    FirebaseLauncher::ResetRun();
    EzLauncher::Reset();
}

}  // namespace Qel
