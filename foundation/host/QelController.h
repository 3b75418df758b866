#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/services/AdMediation.h"
#include "foundation/host/HapticManager.h"
#include "foundation/host/HostLinks.h"
#include "foundation/launcher/EzLauncher.h"
#include "foundation/launcher/Launchers.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class DevicePreferences;
class GameObject;
class Transform;
}  // namespace Engine

namespace Qel {

// The service host: one object of the first scene kept for the whole run. Its creation (Awake) opens the
// store and reads the save file, writes the first-run settings, tells the app the store is ready,
// registers its ad tunables, starts the outside services through the launcher chain and announces the
// remote variables. It then offers input blocking, saving, sound and vibration settings, haptics, the
// data folder and a few screen measures, and counts play sessions.
class QelController : public Dorvel::SceneSingleton<QelController> {
public:
    enum class SessionState { Uninitialized = 0, Started = 1, Closed = 2 };

    // Scene settings. Empty key and file texts take the settings of the same names (Engine::Settings).
    std::string securePrefsKey;           // entry cipher key text (UTF-8, 16/24/32 bytes)
    std::string securePrefsSerializeKey;  // file cipher key text (UTF-8, 16/24/32 bytes)
    std::string securePrefsFilename;      // save file name in the data folder; default "save.dat"
    Engine::AudioClipRef soundClick;      // click sound of PlayClickSound; none by default
    int interstitialRepeat = 3;           // default of ("ads", "interstitial_repeat")
    float interstitialDelay = 90;         // seconds; default of ("ads", "interstitial_delay")
    bool verboseLog = false;              // VerboseLog output and the remote-variable listing at start

    // Class-wide state.
    static inline bool isReady = false;            // from creation step 4 on
    static inline bool isEzLauncherReady = false;  // once the launcher chain was started
    static constexpr std::int64_t UnixDate = 621'355'968'000'000'000;  // 1970-01-01 UTC, in ticks
    static bool IsReady() { return isReady; }

    // Events.
    Engine::Event<> onSecurePrefsInitialized;
    Engine::Event<> onRemoteVarsUpdated;
    Engine::Event<> onSDKInitialized;
    Engine::Event<> onBeforeSaveProgress;
    Engine::Event<Engine::Transform*> onButtonExClicked;

    // Links to the layers above (installed before creation runs).
    HostLinks links;

    // Host state.
    bool isSecurePrefsLoaded = false;
    bool HasLoadedRemoteVars = false;
    bool IsImportantSDKsInitialized = false;
    // Pacing and ad state shared with the ads half (-1: unset).
    int interstitialAdCounter = -1;
    float interstitialAdLastShown = -1;  // unscaled seconds
    bool IsWatchingAd = false;
    std::int64_t lastWatchingAd = 0;  // UTC ticks
    bool IsAllowedToPreloadAds = false;
    bool IsGDPRApplicable = false;
    // Play sessions.
    SessionState currentSessionState = SessionState::Uninitialized;
    std::int64_t pausedTime = 0;  // UTC ticks; 0 (the earliest date-time) until the first pause
    bool isAdjustAppLaunchCalled = false;

    // Input blocker: a full-screen "Touchable" on a root canvas above every other (a canvas under the host
    // would be no root and block nothing). Set by the boot code; without it, the first child holding one.
    // The host owns it and removes it with itself.
    void SetInputBlocker(Engine::GameObject* blocker);
    void DisableInput();
    void EnableInput();
    bool IsInputEnabled() const { return !inputBlocked_; }
    // True while the host blocks every touch (no host: nothing is blocked).
    static bool IsInputBlocked();

    void SaveProgress();
    bool IsMuted() const;
    bool IsSFXMuted() const;
    bool IsVibrationEnabled() const;
    void ToggleMuteMusic();
    void ToggleMuteSFX();
    void ToggleVibration();
    void TriggerTaptic(float power);
    void Vibrate();
    void PlayClickSound();
    std::filesystem::path PersistentDataPath();
    std::filesystem::path SaveFilePath();
    void VerboseLog(const std::string& message) const;
    void TryToLoadRemoteVars();
    void AddLauncher(const std::shared_ptr<ILauncher>& launcher);
    const EzLauncher::LauncherList& launchers() const { return launchers_; }
    HapticManager* hapticManager() const { return hapticManager_.get(); }
    // The native rating dialog hook: this platform has none, so no callback ever runs.
    void ShowRateUs(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, std::function<void()>, std::function<void()>, std::function<void()>,
                    std::function<void()>) {}

    // Screen measures.
    static float Dpi();
    static float PxToDp(float px) { return 160.0f / Dpi() * px; }
    static float DpToPx(float dp) { return Dpi() / 160.0f * dp; }
    static float ScreenSizeInInches();
    static bool IsTablet() { return IsTabletDiagonal(ScreenSizeInInches()); }
    static bool IsTabletDiagonal(float inches) { return inches >= 7.0f; }
    static int GetAndroidAPILevel();
    // The three characters after the first "-" of a system description, as a whole number; 0 on failure.
    static int ParseAndroidAPILevel(const std::string& description);

    // Remote event windows (Unix seconds held by (collection, "start") and (collection, "finish")).
    void ScheduleRemoteEvent(const std::string& collection, std::int64_t startTest, std::int64_t finishTest);
    static std::int64_t GetRemoteEventStartDate(const std::string& collection);    // UTC ticks
    static std::int64_t GetRemoteEventExpiredDate(const std::string& collection);  // UTC ticks
    static bool IsRemoteEventActive(const std::string& collection);
    static std::int64_t GetRemoteEventDuration(const std::string& collection);     // ticks, never negative

    // Play sessions.
    void CreateSession(bool force);
    void TrackSession();
    void TrackRetention();

    // Launcher chain handlers.
    void OnMediationInitialized(const Engine::AdMediation::Configuration& configuration);
    void OnLauncherProgress(float progress);

    // Where the device preference "persistentDataPath" is kept; null: the shared device store.
    Engine::DevicePreferences* devicePreferences = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    static void Describe(Engine::TypeBuilder& t);
    // Forgets the class-wide state of a run (tests that start several runs in one process).
    static void ResetRun();
    // True when the newest save this host wrote failed and none has landed since, or a save point was
    // reached while saving is off: the run's progress is not on disk.
    static bool IsProgressUnsaved();

private:
    void RunCreation();
    // False when saving must stay off: the file there exists but could be neither read nor kept aside.
    bool ReadSaveFile();
    void SetBlocker(bool blocked);
    void MakeLaunchers();
    void ApplyMusicMute(bool muted);
    void ApplySfxMute(bool muted);
    void Pause();
    void Resume();

    bool inputBlocked_ = true;  // blocked until creation step 16
    Engine::WeakRef<Engine::GameObject> inputBlocker_;
    bool blockerLookedUp_ = false;
    bool ownsBlocker_ = false;  // the blocker is a root object of its own, removed with the host
    EzLauncher::LauncherList launchers_;
    std::shared_ptr<AmazonLauncher> amazonLauncher_;
    std::shared_ptr<MaxLauncher> maxLauncher_;
    std::shared_ptr<AdjustLauncher> adjustLauncher_;
    std::shared_ptr<FacebookLauncher> facebookLauncher_;
    std::shared_ptr<FirebaseLauncher> firebaseLauncher_;
    std::unique_ptr<HapticManager> hapticManager_;
    Engine::Event<float>::ListenerId progressListener_ = 0;
    std::string normalCulture_;
    std::string saveRefusal_;  // why saving is off for this run ("" when it is not)
    bool saveRefusalShown_ = false;
    std::filesystem::path lastSavePath_;  // where the last save went ("" before the first)
    bool saveFailureShown_ = false;       // the player is told of a failed save once a run
    bool saveRefusedAtSavePoint_ = false;  // a save point was reached while saving is off
};

}  // namespace Qel
