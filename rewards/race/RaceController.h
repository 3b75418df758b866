#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/Singleton.h"
#include "rewards/common/RewardServices.h"
#include "rewards/race/RaceData.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

class RaceTrack;

// The one-time race against four simulated rivals: offered once after main level "raceLevelStart",
// won by beating "raceLevelCount" main levels for the first time within "raceDuration" minutes. Owns
// the stored race and its offer, progress and result panels (the template
// "Singletons/Water.Rewards.RaceController", kept for the run over every screen, below the fade).
//
// A race set up by the offer is held in memory only; it reaches the store ("race_data") when the
// player joins, and from then on at every save, so a run cut off while the offer is open leaves no
// joined race behind.
class RaceController : public Dorvel::Singleton<RaceController> {
public:
    using Data = RaceData;
    static constexpr int MaxPlayer = RaceData::MaxPlayer;
    static constexpr const char* PrefsRaceId = "race_id";
    static constexpr const char* PrefsRaceStartTimestamp = "race_start";
    static constexpr const char* PrefsRaceHasOffered = "race_has_offered";
    static constexpr const char* PrefsRaceData = "race_data";
    static constexpr const char* PrefsRaceResult = "race_result";

    // Run-time state.
    std::optional<Data> data;          // the race set up or running; none otherwise
    float lastProgressUpdated = 0;     // seconds until the next real-time update
    bool isRealtimeUpdateEnabled = false;
    int currentRewardCoins = 0;        // the coins granted by the result on screen
    bool manualResultHide = false;     // the caller uncovers the screen itself once the result closed
    std::function<void()> panelJoinCallback;

    // Scene references.
    Engine::GameObject* panelJoin = nullptr;
    Engine::UI::Text* panelJoinDescriptionText = nullptr;
    Engine::UI::Button* panelJoinButton = nullptr;
    Engine::UI::Button* panelJoinNoThanks = nullptr;
    Engine::GameObject* panelProgress = nullptr;
    Engine::GameObject* panelProgressWindow = nullptr;
    Engine::UI::Text* panelProgressDescriptionText = nullptr;
    std::vector<RaceTrack*> panelProgressRaceTracks;  // MaxPlayer rows, first place first
    Engine::UI::Button* panelProgressClose = nullptr;
    Engine::GameObject* panelWin = nullptr;
    Engine::GameObject* panelWinHeader = nullptr;
    Engine::UI::Image* panelWinIcon = nullptr;
    Engine::GameObject* panelWinRewardCosmetic = nullptr;
    Engine::GameObject* panelWinRewardCoins = nullptr;
    Engine::UI::Text* panelWinRewardCoinsText = nullptr;
    Engine::UI::Button* panelWinDoubleButton = nullptr;
    Engine::UI::Text* panelWinDoubleButtonCoinsText = nullptr;
    Engine::UI::Button* panelWinClaimButton = nullptr;
    Engine::GameObject* panelLose = nullptr;
    Engine::UI::Image* panelLoseIcon = nullptr;
    Engine::UI::Button* panelLoseClose = nullptr;
    Engine::AudioClipRef sfxConfetti;
    std::vector<std::string> iconSprites;  // rank pictures, first place first

    // Tunables.
    static bool IsEnabled();
    static int LevelStart();
    static int LevelCount();
    static int DurationMinutes();

    // The clock and the store.
    static std::int64_t CurrentTimestamp();  // whole seconds since 0001-01-01 UTC
    static std::int64_t StartTimestamp();
    static std::int64_t TimeLeft();          // seconds, never below 0; 0 without a stored start
    static float ElapsedSeconds();           // since the stored start
    static bool HasOffered();
    static bool HasJoined();
    static bool HasBeenSetup();
    static bool HasResult();
    static int Result();
    static int RaceId();
    // The racers' levels of the joined race, or null.
    const Data::Row* PlayerLevels() const;

    void ShowPanelJoin(std::function<void()> callback);
    void Join();
    void DeclineJoin();
    void ShowPanelProgress();
    void ClosePanelProgress();
    void UpdatePlayersProgress();
    void IncrementMainPlayerLevel();
    int GetCurrentRank() const;
    void SetRealtimeUpdateEnabled(bool enabled);
    void ShowPanelResultImmediately(bool manualResultHide);
    int ClaimReward();
    void ButtonClaim_OnClick();
    void ButtonClaimDouble_OnClick();
    void ClosePanelResultWithFade();
    void OnBeforeSaveProgress();

    // A click on a race widget: the progress panel, or the waiting result behind the fade (the widget
    // is hidden then, as the race is over).
    void OpenFromWidget(Engine::GameObject* widget);

    bool IsResultPanelShown() const;
    bool IsAnyPanelShown() const;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsRunning() const { return data.has_value() && HasJoined(); }
    void LoadStoredRace();
    void EndRace();
    void CloseJoin();
    Engine::Task NoThanksDelay();
    Engine::Task RevealWin();
    Engine::Task CloseAfter(float seconds);
    void HoldBackKey(bool shown);

    RewardServices::InputHold input_;
    bool joinClosing_ = false;    // a join or decline is on its way: the offer's buttons do nothing more
    bool resultClosing_ = false;  // the result closes: its buttons do nothing more
    bool doubled_ = false;        // this result's coins were doubled once already
    bool backKeyHeld_ = false;    // a panel is shown and the back key belongs to it
    Engine::Coroutine noThanks_;
    Engine::Coroutine reveal_;
};

}  // namespace Water::Rewards
