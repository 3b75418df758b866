/*
 * Runs a timed level race against simulated rivals, from the offer through the progress panel to
 * the paid result. The race lives in memory while stored keys mark its stage: joining writes the
 * race key, the end of the race swaps it for a rank, and showing the result turns that rank into
 * rewards and deletes it. Rivals are brought up to date from the time since the stored start
 * whenever progress is needed. Panels change inside fade callbacks that may run later, so these
 * hold weak references, and closing flags stop a second click from answering twice.
 */
#include "rewards/race/RaceController.h"

#include <algorithm>
#include <functional>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/ClickWiring.h"
#include "foundation/ui/Extensions.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/ScreenStack.h"
#include "foundation/ui/WindowPunch.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "rewards/offers/RewardedVideo.h"
#include "rewards/race/RaceTrack.h"

namespace Water::Rewards {

namespace {
using Dorvel::SecurePrefs;

// The fallback stands in when the remote variables give no value; for "raceEnabled" it is 0, so
// the race is off until a remote value of 1 turns it on.
std::int32_t Tunable(const char* id, std::int32_t fallback) {
    return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
}

bool Shown(const Engine::GameObject* panel) { return panel && panel->activeSelf(); }

void SetShown(Engine::GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

Engine::GameObject* ObjectOf(Engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Hidden at scale 0, ready to grow in.
void HideAtZero(Engine::GameObject* o) {
    if (!o) return;
    // A tween still running on the object could go on changing the scale that is set to zero
    // below.
    Engine::Tweens::Kill(o);
    o->SetActive(false);
    o->transform()->SetLocalScale({0, 0});
}

// Starts from zero even if the object is already visible. OutBack overshoots full size a little
// before it settles at 1.
void GrowIn(Engine::GameObject* o) {
    if (!o) return;
    o->SetActive(true);
    o->transform()->SetLocalScale({0, 0});
    Engine::Tweens::Scale(o->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
}

Engine::Vec2 PositionOf(Engine::Component* c) { return c ? c->transform()->position() : Engine::Vec2{}; }

// The id is read from the store at the moment of the call, so Join has to raise it before sending
// its event. The completion event then carries the same id as the start event.
Qel::PublisherAnalytics::Mission RaceMission() {
    Qel::PublisherAnalytics::Mission m;
    m.type = "race";
    m.name = "race";
    m.id = RaceController::RaceId();
    m.attempt = 0;
    m.additionalData = Engine::Json();
    return m;
}

// Shows or hides behind the fade with input blocked; a fade that cannot take the action (another
// fade-in runs) must not leave the panel half-way, so the action then runs at once.
void BehindFade(std::function<void()> action) {
    // The flag is shared through a pointer because std::function copies the lambda. Whichever copy
    // runs first stops the others, so the action cannot run twice even if the fade takes it and
    // still reports failure.
    auto ran = std::make_shared<bool>(false);
    auto once = [ran, action] {
        if (*ran) return;
        *ran = true;
        action();
    };
    if (!PanelFade::ShowBlockingInput(once)) once();
}

}  // namespace

void RaceController::Describe(Engine::TypeBuilder& t) {
    using C = RaceController;
    // The scene references are registered here; run-time state such as the race data, the reward
    // coins and the closing flags is left out.
    t.Field("panelJoin", &C::panelJoin).Field("panelJoinDescriptionText", &C::panelJoinDescriptionText);
    t.Field("panelJoinButton", &C::panelJoinButton).Field("panelJoinNoThanks", &C::panelJoinNoThanks);
    t.Field("panelProgress", &C::panelProgress).Field("panelProgressWindow", &C::panelProgressWindow);
    t.Field("panelProgressDescriptionText", &C::panelProgressDescriptionText);
    t.Field("panelProgressRaceTracks", &C::panelProgressRaceTracks).Field("panelProgressClose", &C::panelProgressClose);
    t.Field("panelWin", &C::panelWin).Field("panelWinHeader", &C::panelWinHeader).Field("panelWinIcon", &C::panelWinIcon);
    t.Field("panelWinRewardCosmetic", &C::panelWinRewardCosmetic).Field("panelWinRewardCoins", &C::panelWinRewardCoins);
    t.Field("panelWinRewardCoinsText", &C::panelWinRewardCoinsText).Field("panelWinDoubleButton", &C::panelWinDoubleButton);
    t.Field("panelWinDoubleButtonCoinsText", &C::panelWinDoubleButtonCoinsText);
    t.Field("panelWinClaimButton", &C::panelWinClaimButton).Field("panelLose", &C::panelLose);
    t.Field("panelLoseIcon", &C::panelLoseIcon).Field("panelLoseClose", &C::panelLoseClose);
    t.Field("sfxConfetti", &C::sfxConfetti).Field("iconSprites", &C::iconSprites);
}

// ---- tunables, clock and store ----

bool RaceController::IsEnabled() { return Tunable("raceEnabled", 0) == 1; }
int RaceController::LevelStart() { return Tunable("raceLevelStart", 7); }
int RaceController::LevelCount() { return Tunable("raceLevelCount", 30); }
int RaceController::DurationMinutes() { return Tunable("raceDuration", 60); }

std::int64_t RaceController::CurrentTimestamp() { return Dorvel::UtcClock::NowTicks() / Dorvel::UtcClock::kTicksPerSecond; }

std::int64_t RaceController::StartTimestamp() { return RewardServices::HasStore() ? SecurePrefs::GetLong(PrefsRaceStartTimestamp) : 0; }

std::int64_t RaceController::TimeLeft() {
    if (!HasBeenSetup()) return 0;
    // In doubles: a damaged start far from now must neither overflow nor leave the 64-bit range.
    const double left = static_cast<double>(StartTimestamp()) + DurationMinutes() * 60.0 - static_cast<double>(CurrentTimestamp());
    // With a start of 1000, a duration of 60 minutes and a clock at 2800, this gives 1000 + 3600 -
    // 2800 = 1800 seconds. At 5000 the sum is -400 and is raised to 0, which UpdatePlayersProgress
    // takes as the end of the race.
    return static_cast<std::int64_t>(std::clamp(static_cast<double>(static_cast<float>(left)), 0.0, 1e15));
}

float RaceController::ElapsedSeconds() {
    // The subtraction is done in doubles and only the difference is narrowed. Seconds counted from
    // year 1 exceed 6e10, where neighbouring floats lie 4096 apart, so narrowing the timestamps
    // first would lose whole minutes.
    return static_cast<float>(static_cast<double>(CurrentTimestamp()) - static_cast<double>(StartTimestamp()));
}

bool RaceController::HasOffered() { return RewardServices::HasStore() && SecurePrefs::HasKey(PrefsRaceHasOffered); }
// The presence of the key is the state, not its content. Join creates it, and EndRace, DeclineJoin
// or a failed load remove it.
bool RaceController::HasJoined() { return RewardServices::HasStore() && SecurePrefs::HasKey(PrefsRaceData); }
bool RaceController::HasBeenSetup() { return RewardServices::HasStore() && SecurePrefs::HasKey(PrefsRaceStartTimestamp); }
bool RaceController::HasResult() { return RewardServices::HasStore() && SecurePrefs::HasKey(PrefsRaceResult); }
// Stored ranks start at 1, so 0 means there is no result or no store.
int RaceController::Result() { return RewardServices::HasStore() ? SecurePrefs::GetInt(PrefsRaceResult) : 0; }
int RaceController::RaceId() { return RewardServices::HasStore() ? SecurePrefs::GetInt(PrefsRaceId) : 0; }

// The pointer leads into the race held in memory and is invalid once EndRace resets it. Callers
// should fetch it again rather than keep it.
const RaceController::Data::Row* RaceController::PlayerLevels() const { return IsRunning() ? &data->playerLevels : nullptr; }

// ---- life ----

void RaceController::Awake() {
    Singleton::Awake();
    // A duplicate that did not become the instance stops here, before it wires buttons, loads the
    // race or listens for saves.
    if (InstanceIfAlive() != this) return;
    for (Engine::GameObject* p : {panelJoin, panelProgress, panelWin, panelLose}) SetShown(p, false);
    const Dorvel::ClickWiring wire(this);
    wire(panelJoinButton, &RaceController::Join);
    wire(panelJoinNoThanks, &RaceController::DeclineJoin);
    wire(panelProgressClose, &RaceController::ClosePanelProgress);
    wire(panelWinClaimButton, &RaceController::ButtonClaim_OnClick);
    wire(panelWinDoubleButton, &RaceController::ButtonClaimDouble_OnClick);
    // The lose panel shares the claim handler: its reward is 0 coins, so the handler goes straight
    // to closing.
    wire(panelLoseClose, &RaceController::ButtonClaim_OnClick);
    LoadStoredRace();
    if (auto* host = Qel::QelController::Instance()) host->onBeforeSaveProgress.AddListener(this, [this] { OnBeforeSaveProgress(); });
}

void RaceController::LoadStoredRace() {
    if (!HasJoined()) return;
    std::string error;
    // On failure the result is empty, so no race is in memory; deleting the key below makes
    // HasJoined agree with that.
    data = Data::Parse(SecurePrefs::GetString(PrefsRaceData), LevelCount(), &error);
    if (data) return;
    // A race that cannot be read cannot be run: it is dropped rather than guessed at.
    Engine::Log::Error("The stored race (\"" + std::string(PrefsRaceData) + "\") is damaged and is reset: " + error + ".");
    SecurePrefs::DeleteKey(PrefsRaceData);
}

void RaceController::OnDestroy() {
    if (auto* host = Qel::QelController::Instance()) host->onBeforeSaveProgress.RemoveListeners(this);
    // Gives back whatever may still be held at this point: the input block of a closing result and
    // the back key of a shown panel.
    input_.Release();
    HoldBackKey(false);
}

void RaceController::OnBeforeSaveProgress() {
    // Only a joined race is stored: the one an open offer set up waits for the player's answer.
    if (!IsRunning()) return;
    // Replaces the text written by Join with the current levels. The rivals are stored where the
    // last update left them; a later update moves them on from the elapsed time.
    SecurePrefs::SetString(PrefsRaceData, data->ToJson());
    Engine::Log::Info("Saving Race Progress");
}

void RaceController::HoldBackKey(bool shown) {
    // Acts on changes alone, so Update may call it each frame and the overlay is held and released
    // in matching pairs.
    if (shown == backKeyHeld_) return;
    backKeyHeld_ = shown;
    if (shown) ScreenStack::HoldOverlay();
    else ScreenStack::ReleaseOverlay();
}

bool RaceController::IsResultPanelShown() const { return Shown(panelWin) || Shown(panelLose); }
bool RaceController::IsAnyPanelShown() const { return Shown(panelJoin) || Shown(panelProgress) || IsResultPanelShown(); }

void RaceController::Update() {
    HoldBackKey(IsAnyPanelShown());
    if (isRealtimeUpdateEnabled) {
        // Counts down to the next update. It is set back to a full second instead of adding one,
        // so a long frame leads to one update and not to several in a row.
        lastProgressUpdated -= Engine::Time::deltaTime();
        if (lastProgressUpdated <= 0) {
            UpdatePlayersProgress();
            lastProgressUpdated = 1.0f;
        }
    }
    // While a fade runs or input is blocked, the key is ignored, so it cannot act on a panel that
    // is about to change.
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape) || PanelFade::isFading() || Qel::QelController::IsInputBlocked()) return;
    // The back key answers as the panel's own way out, once that way is on screen.
    auto ready = [](Engine::UI::Button* b) { return b && b->gameObject()->activeInHierarchy(); };
    if (Shown(panelProgress)) ClosePanelProgress();
    else if (Shown(panelJoin) && ready(panelJoinNoThanks)) DeclineJoin();
    else if (Shown(panelWin) && ready(panelWinClaimButton)) ButtonClaim_OnClick();
    else if (Shown(panelLose)) ButtonClaim_OnClick();
}

// ---- the offer ----

void RaceController::ShowPanelJoin(std::function<void()> callback) {
    if (!RewardServices::HasStore()) {
        // Nothing can be stored: the caller goes on as if the offer had been declined.
        if (callback) callback();
        return;
    }
    // Marked before the panel opens, so an offer that is cut off still counts as made.
    SecurePrefs::SetBool(PrefsRaceHasOffered, true);
    data = Data::New();
    // The clock starts with the offer, not with the answer: Join leaves this value alone, so time
    // spent on the open panel counts against the race.
    SecurePrefs::SetLong(PrefsRaceStartTimestamp, CurrentTimestamp());
    if (panelJoinDescriptionText)
        panelJoinDescriptionText->SetText(Dorvel::Localization::GetText("race_description", {{"0", std::to_string(LevelCount())}}));
    HideAtZero(ObjectOf(panelJoinNoThanks));
    panelJoinCallback = std::move(callback);
    // Cleared for the new offer; a flag left over from an earlier answer would make both buttons
    // dead.
    joinClosing_ = false;
    Engine::WeakRef<RaceController> self(this);
    BehindFade([self] {
        RaceController* race = self.get();
        if (!race) return;
        SetShown(race->panelJoin, true);
        PanelFade::Hide();
        // Kept so that CloseJoin can stop the delay when the player answers before the two seconds
        // are over.
        race->noThanks_ = race->StartCoroutine(race->NoThanksDelay());
    });
}

Engine::Task RaceController::NoThanksDelay() {
    co_await Engine::Wait::For(2.0f);
    GrowIn(ObjectOf(panelJoinNoThanks));
}

void RaceController::Join() {
    // The flag turns away a second click while the panel is still fading out, which would
    // otherwise raise the race id again and send a second start event.
    if (joinClosing_ || !data || !RewardServices::HasStore()) return;
    joinClosing_ = true;
    // Writing this key is what makes the race count as running: IsRunning needs both the data in
    // memory and the key.
    SecurePrefs::SetString(PrefsRaceData, data->ToJson());
    // Raised before the event below is built, so that event carries the id of the new race.
    SecurePrefs::AddInt(PrefsRaceId, 1);
    RewardServices::SaveProgress();  // the answer is kept at once: a run cut off now is still in the race
    CloseJoin();
    Qel::PublisherAnalytics::MissionEvent("missionStarted", RaceMission());
}

void RaceController::DeclineJoin() {
    if (joinClosing_ || !Shown(panelJoin)) return;
    joinClosing_ = true;
    if (RewardServices::HasStore()) SecurePrefs::DeleteKey(PrefsRaceData);
    // Drops the race that the offer set up. The offered mark and the start time stay in the store,
    // so HasOffered and HasBeenSetup still answer true after a refusal.
    data.reset();
    CloseJoin();
}

void RaceController::CloseJoin() {
    // Without this, the delayed "no thanks" button could still grow in after the offer was
    // answered.
    StopCoroutine(noThanks_);
    Engine::WeakRef<RaceController> self(this);
    BehindFade([self] {
        RaceController* race = self.get();
        if (!race) return;
        SetShown(race->panelJoin, false);
        PanelFade::Hide();
        // Moved out and cleared before the call, so a callback that opens another offer can store
        // its own without it being overwritten on return.
        auto callback = std::move(race->panelJoinCallback);
        race->panelJoinCallback = nullptr;
        if (callback) callback();
    });
}

// ---- progress ----

void RaceController::UpdatePlayersProgress() {
    if (!IsRunning()) return;
    // Works from the total time since the start, not from the time since the last call, so updates
    // may come at irregular intervals.
    data->MoveRivals(ElapsedSeconds(), LevelCount());
    if (TimeLeft() <= 0) EndRace();
}

void RaceController::IncrementMainPlayerLevel() {
    // The rivals are brought to now first, so a race whose time ran out ends before this level counts
    // and the rank below is read against where the rivals stand now.
    UpdatePlayersProgress();
    // The update above may have ended the race and reset the data, which would make the next line
    // read an empty optional.
    if (!IsRunning()) return;
    // Index 0 is the player. With a goal of 30, a player at 29 reaches 30 here and the race ends
    // at once, without waiting for the next update.
    data->playerLevels[0] += 1;
    if (data->playerLevels[0] >= LevelCount()) EndRace();
}

// Without a race the answer is last place, so EndRace must read the rank before it resets the
// data.
int RaceController::GetCurrentRank() const { return data ? data->Rank() : MaxPlayer; }

void RaceController::EndRace() {
    if (!data) return;
    // The rivals are moved once more, so the final rank is taken against their positions at this
    // moment.
    data->MoveRivals(ElapsedSeconds(), LevelCount());
    SecurePrefs::SetInt(PrefsRaceResult, GetCurrentRank());
    // With the rank stored, the race key goes: from here on HasResult is true and HasJoined is
    // false, until ClaimReward deletes the rank.
    SecurePrefs::DeleteKey(PrefsRaceData);
    data.reset();
    SetShown(panelProgress, false);
}

void RaceController::SetRealtimeUpdateEnabled(bool enabled) {
    isRealtimeUpdateEnabled = enabled;
    if (!enabled) return;
    // Brings the rivals up to date at once instead of after the first second; the countdown then
    // starts afresh.
    UpdatePlayersProgress();
    lastProgressUpdated = 1.0f;
}

void RaceController::ShowPanelProgress() {
    if (!IsRunning()) return;
    UpdatePlayersProgress();
    // Checked a second time because the update can end the race when time has run out; there would
    // then be no levels to show.
    if (!IsRunning()) return;
    SetShown(panelProgress, true);
    if (panelProgressWindow) {
        // Finishes a punch that is still running, so a quick reopening does not start the next one
        // from a half-way pose.
        Engine::Tweens::Complete(panelProgressWindow);
        Dorvel::PunchWindow(panelProgressWindow);
    }
    const int goal = LevelCount();
    if (panelProgressDescriptionText)
        panelProgressDescriptionText->SetText(Dorvel::Localization::GetText("race_description", {{"0", std::to_string(goal)}}));
    const int rank = GetCurrentRank();
    // Sorts a copy, because the position in the original row says who the racer is: index 0 must
    // remain the player.
    Data::Row sorted = data->playerLevels;
    std::stable_sort(sorted.begin(), sorted.end(), std::greater<>());
    // Row k shows place k + 1. Levels 12, 15, 9, 14, 3 sort to 15, 14, 12, 9, 3; with the player
    // at 12 and rank 3, the row at k = 2 is marked as the player's. Surplus rows or levels are
    // skipped.
    for (std::size_t k = 0; k < panelProgressRaceTracks.size() && k < sorted.size(); ++k)
        if (RaceTrack* row = panelProgressRaceTracks[k]) row->Init(sorted[k], goal, static_cast<int>(k) + 1 == rank);
}

void RaceController::ClosePanelProgress() { SetShown(panelProgress, false); }

void RaceController::OpenFromWidget(Engine::GameObject* widget) {
    if (!HasResult()) {
        ShowPanelProgress();
        return;
    }
    Engine::WeakRef<RaceController> self(this);
    // The widget may be destroyed before the fade runs the action, so it is looked up again there.
    Engine::WeakRef<Engine::GameObject> clicked(widget);
    BehindFade([self, clicked] {
        RaceController* race = self.get();
        if (!race) return;
        // Passing false makes the result lift the fade itself when it closes, as no caller waits
        // to do it here.
        race->ShowPanelResultImmediately(false);
        PanelFade::Hide();
        if (Engine::GameObject* w = clicked.get()) w->SetActive(false);
    });
}

// ---- the result ----

void RaceController::ShowPanelResultImmediately(bool manual) {
    // Nothing to show without a stored rank: an empty lose panel would pay nothing and lead nowhere.
    if (!HasResult()) return;
    SetShown(panelProgress, false);
    manualResultHide = manual;
    // Both flags belong to one result and are cleared here, or the buttons of this one would stay
    // dead after an earlier one closed.
    resultClosing_ = false;
    doubled_ = false;
    // Has to be read before ClaimReward below, which deletes the stored rank.
    const int rank = Result();
    const bool win = rank >= 1 && rank <= 3;
    SetShown(panelWin, win);
    SetShown(panelLose, !win);
    if (!iconSprites.empty()) {
        const int count = static_cast<int>(iconSprites.size());
        // Ranks beyond the last picture share it: with three pictures, rank 5 gives min(5, 3) - 1
        // = 2. A rank below 1 takes the first picture, so the index stays in range.
        const int index = rank < 1 ? 0 : std::min(rank, count) - 1;
        auto icon = Engine::Sprite::Load(iconSprites[static_cast<std::size_t>(index)]);
        for (Engine::UI::Image* image : {panelWinIcon, panelLoseIcon})
            if (image) image->SetSprite(icon);
    }
    // The reward is paid when the result appears, not when a button is pressed. The claim button
    // later plays the effect and closes.
    currentRewardCoins = ClaimReward();
    if (win) {
        // An older reveal still waiting would grow objects in at the wrong moment of the new one.
        StopCoroutine(reveal_);
        reveal_ = StartCoroutine(RevealWin());
    }
}

int RaceController::ClaimReward() {
    if (!RewardServices::HasStore()) return 0;
    const int rank = Result();
    int coins = 0;
    std::string rewardName;
    std::vector<Qel::PublisherAnalytics::Product> reward;
    if (rank == 1) {
        using T = Cosmetics::Type;
        const std::pair<T, const char*> skins[] = {{T::Glass, "glass-39"}, {T::Water, "water-39"}, {T::Pencil, "pencil-39"}};
        // All three skins are unlocked before the first is put on, and the home objects are
        // refreshed after both loops.
        for (auto [type, id] : skins) Cosmetics::UnlockItem(type, id, "", true);
        for (auto [type, id] : skins) Cosmetics::UseItem(type, id);
        if (RewardServices::updateHomeObjects) RewardServices::updateHomeObjects();
        rewardName = "race_reward";
        for (auto [type, id] : skins) reward.push_back({id, "item", 1});
    } else if (rank == 2 || rank == 3) {
        // Second place pays 2000 coins and third 1000. First place is paid in skins, so its coins
        // stay 0, which later selects the cosmetic picture and leaves the double button hidden.
        coins = rank == 2 ? 2000 : 1000;
        Wallet::AddCoins(coins, "race");
        rewardName = "race_reward";
        reward.push_back({"coin", "coin", coins});
    }
    // Sent for lost races too, then with an empty reward name and list.
    Qel::PublisherAnalytics::MissionEvent("missionCompleted", RaceMission(), rewardName, reward);
    // Deleting the rank keeps the reward from being paid twice: a further call finds rank 0 and
    // grants nothing.
    SecurePrefs::DeleteKey(PrefsRaceResult);
    // What was granted is kept at once: a run cut off on the result screen neither loses it nor
    // finds the result waiting again.
    RewardServices::SaveProgress();
    return coins;
}

Engine::Task RaceController::RevealWin() {
    // Everything is hidden before the first wait, so the panel does not flash its finished layout.
    // The claim button appears about 1.6 seconds in (0.2 + 1.0 + 0.4), and until then the back key
    // does not claim either.
    for (Engine::GameObject* o : {panelWinRewardCosmetic, panelWinRewardCoins, ObjectOf(panelWinDoubleButton),
                                  ObjectOf(panelWinClaimButton), panelWinHeader})
        HideAtZero(o);
    if (panelWinRewardCoinsText) panelWinRewardCoinsText->SetText(Dorvel::Extensions::Format(currentRewardCoins));
    if (panelWinDoubleButtonCoinsText) panelWinDoubleButtonCoinsText->SetText(Dorvel::Extensions::Format(currentRewardCoins * 2));
    if (PanelCoins* counter = PanelCoins::Instance()) counter->valueToBeAdded = currentRewardCoins;
    co_await Engine::Wait::For(0.2f);
    GrowIn(panelWinHeader);
    RewardServices::PlaySound(sfxConfetti);
    co_await Engine::Wait::For(1.0f);
    GrowIn(currentRewardCoins > 0 ? panelWinRewardCoins : panelWinRewardCosmetic);
    co_await Engine::Wait::For(0.4f);
    if (currentRewardCoins > 0) GrowIn(ObjectOf(panelWinDoubleButton));
    GrowIn(ObjectOf(panelWinClaimButton));
}

void RaceController::ButtonClaim_OnClick() {
    if (resultClosing_ || !IsResultPanelShown()) return;
    resultClosing_ = true;
    // First place and the lose panel arrive here with 0 coins and close without an effect or a
    // wait.
    if (currentRewardCoins <= 0) {
        ClosePanelResultWithFade();
        return;
    }
    // The wallet is not called here, because ClaimReward already added these coins.
    if (auto* effect = CurrencyEffectController::Instance())
        effect->SpawnCoins(currentRewardCoins, PositionOf(panelWinClaimButton), PanelCoins::Instance(), Engine::Color::White());
    // Input stays blocked until CloseAfter releases it, which leaves the effect two seconds on
    // screen.
    input_.Block();
    StartCoroutine(CloseAfter(2.0f));
}

void RaceController::ButtonClaimDouble_OnClick() {
    // One double per result: a second video after the first one paid pays nothing.
    if (resultClosing_ || doubled_ || currentRewardCoins <= 0 || !Shown(panelWin)) return;
    // Copied so the callback pays the amount that was on offer at the click, whatever the member
    // holds by then.
    const int coins = currentRewardCoins;
    VideoRequest request{RewardServices::CurrentMainLevelID(), "race_double_rewards", "coin", coins, "race_double_rewards",
                         "currency", "race_double_rewards", RewardServices::CurrentMainLevel()};
    Engine::WeakRef<RaceController> self(this);
    RewardedVideo::ShowWithRecord(request, [self, coins]() -> std::optional<Qel::AdProduct> {
        RaceController* race = self.get();
        // The state is tested again because it may have changed while the video ran. If the result
        // is closing, gone or already doubled, nothing is paid and no record is returned.
        if (!race || race->doubled_ || race->resultClosing_ || !Shown(race->panelWin)) return std::nullopt;
        race->doubled_ = true;
        race->resultClosing_ = true;
        // Adds the same amount once more. For second place, ClaimReward paid 2000 and this adds
        // 2000, so the effect below shows 4000 while the returned record names just the extra
        // 2000.
        Wallet::AddCoins(coins, "watch_video");
        HideAtZero(ObjectOf(race->panelWinDoubleButton));
        if (auto* effect = CurrencyEffectController::Instance())
            effect->SpawnCoins(coins * 2, PositionOf(race->panelWinDoubleButton), PanelCoins::Instance(), Engine::Color::White());
        race->input_.Block();
        race->StartCoroutine(race->CloseAfter(2.0f));
        return Qel::AdProduct{"race_double_rewards", {}, {{"coin", "coin", coins}}};
    });
}

Engine::Task RaceController::CloseAfter(float seconds) {
    co_await Engine::Wait::For(seconds);
    // Released before the closing fade starts, since that fade blocks input on its own.
    input_.Release();
    ClosePanelResultWithFade();
}

void RaceController::ClosePanelResultWithFade() {
    // Set here as well, because this method is public and may be called without going through a
    // button.
    resultClosing_ = true;
    Engine::WeakRef<RaceController> self(this);
    BehindFade([self] {
        RaceController* race = self.get();
        if (!race) return;
        SetShown(race->panelWin, false);
        SetShown(race->panelLose, false);
        // With a manual hide the fade stays up after the panels are gone, and lifting it is left
        // to whoever opened the result.
        if (!race->manualResultHide) PanelFade::Hide();
    });
}

}  // namespace Water::Rewards
