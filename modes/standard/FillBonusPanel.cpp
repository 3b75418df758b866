/*
 * Runs the bottle panel after a win: it adds the win to the stored fill, pours drops, counts the
 * percentage up and offers a reward. Run is the main path and does not return until shown_ is
 * cleared, which happens in the fade started by HidePanelFillBonus. In between, the claim methods
 * pay out through ads or for free, and Update watches for a missing answer. The flags shown_,
 * hiding_ and isFillBonusClaimed keep late ad or popup callbacks from paying or closing twice, and
 * callbacks that can outlive the panel hold weak references.
 */
#include "modes/standard/FillBonusPanel.h"
#include "foundation/ui/ClickWiring.h"
#include "modes/standard/ScreenObjects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/pools/Spawner.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "modes/standard/Confetti.h"
#include "modes/standard/MainFlowView.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/MainTunables.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/water/Pipe.h"
#include "rewards/fill/FillBonusRewardController.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;
using Rewards::FillBonusStore;

void FillBonusPanel::Describe(Engine::TypeBuilder& t) {
    using P = FillBonusPanel;
    t.Field("panelFillBonusPanelText", &P::panelFillBonusPanelText).Field("panelFillBonusText", &P::panelFillBonusText);
    t.Field("panelFillBonusCoinMarker", &P::panelFillBonusCoinMarker);
    t.Field("panelFillBonusButtonClaimCoins", &P::panelFillBonusButtonClaimCoins);
    t.Field("panelFillBonusButtonClaimCoinsDecline", &P::panelFillBonusButtonClaimCoinsDecline);
    t.Field("panelFillBonusButtonClaimCoinsText", &P::panelFillBonusButtonClaimCoinsText);
    t.Field("panelFillBonusButtonClaim", &P::panelFillBonusButtonClaim);
    t.Field("panelFillBonusButtonClaimFirstTime", &P::panelFillBonusButtonClaimFirstTime);
    t.Field("panelFillBonusDontGetReward", &P::panelFillBonusDontGetReward);
    t.Field("panelFillBonusBottleConfetti", &P::panelFillBonusBottleConfetti);
    t.Field("panelFillBonusPanelConfetti", &P::panelFillBonusPanelConfetti);
    t.Field("panelFillBonusRewardText", &P::panelFillBonusRewardText).Field("panelFillBonusRewardCoins", &P::panelFillBonusRewardCoins);
    t.Field("panelFillBonusRewardWater", &P::panelFillBonusRewardWater);
    t.Field("bottleTemplate", &P::bottleTemplate).Field("bottlePosition", &P::bottlePosition).Field("pourHeight", &P::pourHeight);
    t.Field("soundFillBonus", &P::soundFillBonus).Field("soundComplete", &P::soundComplete).Field("soundPour", &P::soundPour);
    t.Field("claimAnswerTimeout", &P::claimAnswerTimeout);
}

// The buttons are subscribed once, when the panel first shows.
void FillBonusPanel::Awake() {
    const Dorvel::ClickWiring wire(this);
    wire(panelFillBonusButtonClaimCoins, &FillBonusPanel::ClaimLevelReward);
    wire(panelFillBonusButtonClaimCoinsDecline, &FillBonusPanel::DeclineCoins);
    wire(panelFillBonusButtonClaim, &FillBonusPanel::ClaimFillBonusReward);
    wire(panelFillBonusButtonClaimFirstTime, &FillBonusPanel::ClaimFillBonusReward);
    wire(panelFillBonusDontGetReward, &FillBonusPanel::HidePanelFillBonus);
}

void FillBonusPanel::SetPercent(int percent) {
    if (panelFillBonusText) panelFillBonusText->SetText(std::to_string(percent) + "%");
}

void FillBonusPanel::PopIn(GameObject* go, bool unscaled) {
    if (!go) return;
    go->SetActive(true);
    go->transform()->SetLocalScale({0, 0});
    // OutBack overshoots full size before settling. With unscaled set the tween ignores the game's
    // time scale, which suits a button whose delay is also counted in unscaled time.
    Engine::Tweens::Scale(go->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).SetUnscaledTime(unscaled);
}

void FillBonusPanel::SpawnDrop(Engine::Vec2 at) {
    auto* spawner = Dorvel::Spawner::Instance();
    GameObject* drop = spawner ? spawner->Spawn("drop") : nullptr;
    if (!drop) return;
    drop->transform()->SetParent(Items::Pipe::WaterContainer(), true);
    // Set after the parent, so the drop ends up at the requested point whatever the reparenting
    // did. The body gets the same position and a downward start speed, replacing any motion it had
    // before.
    drop->transform()->SetPosition(at);
    if (auto* body = drop->GetComponent<Engine::Rigidbody2D>()) {
        body->SetPosition(at);
        body->SetVelocity({0, -1});
    }
}

// Rows 0.15 apart from the pre-fill point up, drops 0.15 apart from x = -0.6; the rows narrow to the
// bottle's neck from the 16th on.
void FillBonusPanel::PreFill(int drops, Engine::Vec2 start) {
    // With w = 1.35 a row runs from x = -0.6 to 0.6, which is 9 drops, as the next step to 0.75
    // passes w / 2 = 0.675. From row 16 on w is 0.405, so a row starts at -0.1275 and holds 3
    // drops. The first 15 rows take 135 drops, so the 136th is the first one in the neck.
    float w = 1.35f;
    float x = -0.6f;
    float y = start.y;
    int row = 1;
    for (int i = 0; i < drops; ++i) {
        SpawnDrop({start.x + x, y});
        x += 0.15f;
        if (x >= w / 2) {
            ++row;
            y += 0.15f;
            if (row >= 16) w = 1.35f * 0.3f;
            x = 0.075f - w / 2;
        }
    }
}

// A water skin not owned yet and marked as a bottle prize, owned at once and marked unclaimed; none
// left: the bottle pays coins.
void FillBonusPanel::ChooseWaterReward() {
    std::vector<std::string> candidates;
    for (const CosmeticWater& water : Cosmetics::allWaters())
        if (water.isWaterBottleReward && !Cosmetics::HasItem(Cosmetics::Type::Water, water.id)) candidates.push_back(water.id);
    // An empty result stands for "pays coins" in the rest of the class, so the id must be settled
    // before ShowPrize or a claim reads it.
    fillBonusWaterReward = FillBonusStore::PickWaterReward(candidates, random_.NextBits());
    if (fillBonusWaterReward.empty()) return;
    // The skin is unlocked before any claim button is pressed, so the player keeps it even if the
    // panel is left without claiming; claiming later only clears the unclaimed mark.
    Cosmetics::UnlockItem(Cosmetics::Type::Water, fillBonusWaterReward, "", false);
    Cosmetics::MarkUnclaimed(Cosmetics::Type::Water, fillBonusWaterReward);
}

// What the bottle pays when full: a water skin while one is left to win (its colour once it is won),
// else coins.
void FillBonusPanel::ShowPrize() {
    bool water = !fillBonusWaterReward.empty();
    // Only an unfinished bottle looks for skins still to be won. A full one goes by the chosen
    // skin, which is already owned by now; if it was the last one, this search would find nothing
    // and wrongly show coins.
    if (!fill_.full)
        for (const CosmeticWater& w : Cosmetics::allWaters())
            water = water || (w.isWaterBottleReward && !Cosmetics::HasItem(Cosmetics::Type::Water, w.id));
    if (panelFillBonusRewardText)
        panelFillBonusRewardText->SetText(std::to_string(FillBonusStore::CoinReward(MainServices::CoinMultiplier())));
    // Coins also stand in when the panel has no water picture to show.
    SetActive(panelFillBonusRewardCoins, !water || !panelFillBonusRewardWater);
    if (panelFillBonusRewardWater) {
        panelFillBonusRewardWater->gameObject()->SetActive(water);
        if (!fillBonusWaterReward.empty()) panelFillBonusRewardWater->SetColor(Cosmetics::GetWater(fillBonusWaterReward).color);
    }
}

Engine::Task FillBonusPanel::Run(std::int64_t level, bool skipped) {
    // Every button and effect starts hidden, so nothing from an earlier showing is visible before
    // its step below.
    for (GameObject* go : {panelFillBonusPanelText, ObjectOf(panelFillBonusButtonClaimCoins), ObjectOf(panelFillBonusButtonClaimCoinsDecline),
                           ObjectOf(panelFillBonusButtonClaim), ObjectOf(panelFillBonusButtonClaimFirstTime), ObjectOf(panelFillBonusDontGetReward),
                           panelFillBonusBottleConfetti, panelFillBonusPanelConfetti})
        SetActive(go, false);
    // The win is stored before any animation, so what follows only plays out a result that is
    // already fixed. ChooseWaterReward must run before ShowPrize, which reads its choice.
    fill_ = FillBonusStore::AddWin(level);
    currentFill_ = fill_.currentFill;
    Qel::DDNAExtension::TrackFillIncrement();
    if (fill_.full) {
        Qel::DDNAExtension::TrackFillComplete();
        ChooseWaterReward();
    }
    ShowPrize();
    if (panelFillBonusButtonClaimCoinsText)
        panelFillBonusButtonClaimCoinsText->SetText(std::string(1, '+').append(std::to_string(MainTunables::LevelReward() * 10)));
    SetPercent(currentFill_);
    gameObject()->SetActive(true);
    // These flags must be set before the final wait, which ends at once if shown_ is false, and
    // before HidePanelFillBonus, which does nothing unless shown_ is true.
    shown_ = true;
    hiding_ = false;
    declineTimer_ = 0;
    // Without the template no bottle appears, but the pour, the count and the reward go on as
    // usual.
    if (Engine::Resources::Find(bottleTemplate, {".json"})) {
        bottle_ = Engine::Templates::Instantiate(bottleTemplate);
        if (auto* bottle = bottle_.get()) bottle->transform()->SetPosition(bottlePosition);
    }
    Engine::Camera* camera = Engine::Camera::main();
    // A positive pourHeight wins, then the camera's own size, then a fixed height if there is no
    // camera. The height is measured upwards from the camera's position.
    const float height = pourHeight > 0 ? pourHeight : (camera ? camera->orthographicSize : 8.89f);
    const Engine::Vec2 pour = (camera ? camera->transform()->position() : Engine::Vec2{}) + Engine::Vec2{0, height};
    // The drops of earlier wins are put in place while the screen is still covered; the fade is
    // lifted after the short wait below.
    PreFill(fill_.preFillDrops(), bottlePosition + Engine::Vec2{0, 0.1f});

    co_await Engine::Wait::For(0.2f);
    // Input is handed back here only for a skipped level, and only once the fade has gone.
    MainServices::FadeHide(skipped ? [] { MainServices::EnableInput(); } : std::function<void()>{});
    SetActive(panelFillBonusPanelText, true);

    const int target = fill_.dropsToPour();
    float spawnTimer = 0, soundTimer = 0, pourTime = 0;
    dropsSpawned_ = 0;
    while (dropsSpawned_ < target) {
        const float dt = Engine::Time::deltaTime();
        spawnTimer += dt;
        // At most one drop per frame, with the remainder carried over. At 0.0167 seconds a frame,
        // the second frame reaches 0.0333, spawns one drop and keeps 0.0133. Frames longer than
        // 0.02 seconds give one drop each, so the pour takes longer but the number of drops stays
        // the same.
        if (spawnTimer >= 0.02f) {
            SpawnDrop(pour + Engine::Vec2{random_.Range(-0.05f, 0.05f), random_.Range(-0.3f, 0.3f)});
            ++dropsSpawned_;
            spawnTimer -= 0.02f;
        }
        soundTimer += dt;
        if (soundTimer >= 0.15f) {
            MainServices::PlaySound(soundPour);
            soundTimer -= 0.15f;
        }
        pourTime += dt;
        co_await Engine::Wait::NextFrame();
    }

    if (levelRewardPaid_ == 0) PayLevelReward();  // started without the win's payment (tests, tools)
    levelRewardHeld_.reset();
    // The amount is zeroed as it is taken, so a later Run can tell whether its own win has been
    // paid. FlyCoins only animates here, since PayLevelReward has already credited the wallet.
    FlyCoins(std::exchange(levelRewardPaid_, 0),
             panelFillBonusCoinMarker ? panelFillBonusCoinMarker->transform()->position() : Engine::Vec2{});
    const float full = std::clamp(fill_.finalFill / 100.0f, 0.0f, 1.0f);
    const float y = pour.y;
    // Lets the last drops fall before the count begins; a fuller bottle and a longer pour shorten
    // the wait. With a final fill of 40, a pour of 0.5 seconds and y = 8.28 it is (1 - 0.4 - 0.5)
    // * 0.7 + 4 * 0.3 = 1.27 seconds. The max keeps a long pour from giving a negative wait.
    co_await Engine::Wait::For(std::max(0.0f, (1 - full - pourTime) * 0.7f + (y / 4.14f) * (y / 4.14f) * 0.3f));
    if (panelFillBonusPanelText) Engine::Tweens::PunchScale(panelFillBonusPanelText->transform(), {0.2f, 0.2f}, 0.3f, 10, 1);

    // Starting at -1 lets the very first step make its tick.
    double lastTick = -1;
    while (currentFill_ < fill_.finalFill) {
        ++currentFill_;
        SetPercent(currentFill_);
        if (currentFill_ == 100) {
            ++completeSounds_;
            MainServices::PlaySound(soundComplete);
            BurstConfetti(panelFillBonusBottleConfetti);
        }
        // Ticks are limited by time, not by step. With a spawn multiplier of 2 the steps are 0.025
        // seconds apart, so about every second one sounds.
        if (Engine::Time::time() - lastTick >= 0.05) {
            lastTick = Engine::Time::time();
            MainServices::PlaySound(soundFillBonus);
        }
        co_await Engine::Wait::For(0.05f / fill_.spawnMultiplier());
    }
    // Also puts the right number up when the loop had nothing to count.
    SetPercent(fill_.finalFill);
    co_await Engine::Wait::For(0.2f);
    if (fill_.full) {
        MainServices::PlaySound(soundComplete);
        BurstConfetti(panelFillBonusPanelConfetti);
        co_await Engine::Wait::For(0.5f);
    }

    if (!fill_.full) {
        PopIn(panelFillBonusButtonClaimCoins);
        co_await Engine::Wait::For(1.5f);
        // The way to decline comes 1.5 seconds after the offer, and only if the offer is still
        // there; a player who has already claimed must not get the button on a closing panel.
        if (IsShown(panelFillBonusButtonClaimCoins)) PopIn(panelFillBonusButtonClaimCoinsDecline);
    } else if (FillBonusStore::IsClaimedOnce()) {
        PopIn(panelFillBonusButtonClaim);
    } else {
        PopIn(panelFillBonusButtonClaimFirstTime);
    }
    // Keeps Run from finishing until the panel has closed behind the fade, so whoever awaits it
    // does not move on too early.
    Engine::WaitHandle closed = Engine::Wait::While([this] { return shown_; });
    co_await closed;
}

void FillBonusPanel::Update() {
    if (!shown_) return;
    if (fill_.full && FillBonusStore::IsClaimedOnce() && IsShown(panelFillBonusButtonClaim)) {
        // Counts only while the claim button is up, so the 3 seconds start with the offer and not
        // with the pour. Unscaled time keeps it going when game time is stopped.
        declineTimer_ += Engine::Time::unscaledDeltaTime();
        if (declineTimer_ > 3 && !isFillBonusClaimed && panelFillBonusDontGetReward && !panelFillBonusDontGetReward->gameObject()->activeSelf())
            PopIn(panelFillBonusDontGetReward, true);
        if (isFillBonusClaimed) SetActive(panelFillBonusDontGetReward, false);
    }
    // A reward popup that never opens, or goes without answering, must not keep the panel up.
    if (waitingForPopup_) {
        const bool loaded = Engine::SceneManager::IsSceneLoaded(Rewards::FillBonusRewardController::kSceneName);
        // Remembers that the popup was loaded at some point. That separates "has closed", which
        // hides the panel at once, from "has not opened yet", which waits for the deadline. While
        // the popup stays loaded there is no time limit.
        popupSeen_ = popupSeen_ || loaded;
        if (!loaded && (popupSeen_ || Engine::Time::unscaledTime() > popupDeadline_)) {
            waitingForPopup_ = false;
            HidePanelFillBonus();
        }
    }
}

void FillBonusPanel::ClaimFillBonusReward() {
    if (isFillBonusClaimed || hiding_) return;
    // Worked out when the button is pressed and captured by value, so the sum paid and the sum
    // reported match even if the multiplier changes during a video.
    const int reward = FillBonusStore::CoinReward(MainServices::CoinMultiplier());
    Engine::WeakRef<FillBonusPanel> self(this);
    // The grant; `watched` tells a paid video from the free first bottle.
    // The reward record: the water skin as an item, or the coins as the virtual currency.
    const Qel::AdProduct record = fillBonusWaterReward.empty()
                                      ? Qel::AdProduct{"fill_bonus", {}, {{"coin", "coin", reward}}}
                                      : Qel::AdProduct{"fill_bonus", {{fillBonusWaterReward, "item", 1}}, {}};
    auto grant = [self, reward, record](bool watched) -> std::optional<Qel::AdProduct> {
        FillBonusPanel* panel = self.get();
        // An empty return means nothing was granted: the panel has gone, or the reward was already
        // taken by an earlier callback.
        if (!panel || panel->isFillBonusClaimed) return std::nullopt;
        panel->isFillBonusClaimed = true;
        SetActive(panel->panelFillBonusButtonClaim, false);
        SetActive(panel->panelFillBonusButtonClaimFirstTime, false);
        if (panel->fillBonusWaterReward.empty()) {
            MainServices::AddCoins(reward, watched ? "watch_video" : "fill_bonus");
            // The counter holds the coins back until they have flown in from the message box.
            if (auto* coins = PanelCoins::Instance()) coins->valueToBeAdded = reward;
            if (watched && Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong("tracker_store_video_watch", 1);
            MainServices::SaveProgress();
            MainServices::Alert("reward", Dorvel::Localization::GetText("reward_watch_video", {{"0", std::to_string(reward)}}), "ok",
                                [self, reward] {
                                    // Released outside the panel check, so the counter stops
                                    // holding the coins back even if the panel has been destroyed
                                    // meanwhile.
                                    if (auto* coins = PanelCoins::Instance()) coins->valueToBeAdded = 0;
                                    if (FillBonusPanel* p = self.get()) {
                                        p->FlyCoins(reward, Engine::Input::mousePosition());
                                        // Input stays off while the coins fly; HideAfter turns it
                                        // on again, so the two must stay paired.
                                        MainServices::DisableInput();
                                        p->Host()->StartCoroutine(p->HideAfter(1.5f));
                                    }
                                });
        } else if (Cosmetics::MarkClaimed(Cosmetics::Type::Water, panel->fillBonusWaterReward);
                   Engine::Resources::Find(std::string("Scenes/") + Rewards::FillBonusRewardController::kSceneName, {".json"})) {
            // The skin was already marked claimed in the initialiser of the condition, so that
            // holds whether or not the popup scene exists.
            panel->waitingForPopup_ = true;
            panel->popupSeen_ = false;
            panel->popupDeadline_ = Engine::Time::unscaledTime() + panel->claimAnswerTimeout;
            // The id and callback are static and must be in place before the scene is loaded.
            Rewards::FillBonusRewardController::id = panel->fillBonusWaterReward;
            Rewards::FillBonusRewardController::callback = [self] {
                if (FillBonusPanel* p = self.get()) p->HidePanelFillBonus();
            };
            Engine::SceneManager::LoadScene(Rewards::FillBonusRewardController::kSceneName, Engine::LoadSceneMode::Additive);
        } else {
            panel->HidePanelFillBonus();
        }
        Qel::DDNAExtension::TrackRewardCollected();
        return record;
    };
    if (!FillBonusStore::IsClaimedOnce()) {
        // The first bottle is free and is marked as used up before the grant, so every later one
        // goes through the video below.
        FillBonusStore::MarkClaimedOnce();
        if (grant(false)) {
            // No video reports this one, so the panel reports the record itself.
            Qel::PublisherAnalytics::RefreshPlayerData();
            Qel::PublisherAnalytics::ItemCollected(record.name, Qel::PublisherAnalytics::ProductsOf(record));
        }
        return;
    }
    GameController* game = GameController::Instance();
    const std::string resource = fillBonusWaterReward.empty() ? "coin" : fillBonusWaterReward;
    // The ad is described with the same prize as the record: the coin sum, or a single skin under
    // its own id. The grant runs from the callback, so a video that does not pay out leaves the
    // claim button in place.
    MainServices::ShowRewardedAdWithRecord({game ? game->CurrentLevelID() : "", "fill_bonus", resource,
                                            fillBonusWaterReward.empty() ? reward : 1, "fill_bonus", "level_reward", "fill_bonus",
                                            game ? game->CurrentLevel() : 0},
                                           [grant] { return grant(true); });
}

void FillBonusPanel::ClaimLevelReward() {
    if (hiding_) return;
    // This comes on top of the normal level reward that Run has already paid: with a level reward
    // of 5, the player has 5 and the video adds 50.
    const int amount = MainTunables::LevelReward() * 10;
    GameController* game = GameController::Instance();
    Engine::WeakRef<FillBonusPanel> self(this);
    MainServices::ShowRewardedAdWithRecord({game ? game->CurrentLevelID() : "", "level_reward_rv", "coin", amount, "level_reward_rv",
                                            "level_reward", "level_reward", game ? game->CurrentLevel() : 0},
                                 [self, amount]() -> std::optional<Qel::AdProduct> {
                                     FillBonusPanel* panel = self.get();
                                     // Checked again because the panel may have been declined or
                                     // destroyed while the video played; then nothing is paid or
                                     // reported.
                                     if (!panel || panel->hiding_) return std::nullopt;
                                     MainServices::AddCoins(amount, "level_reward_rv");
                                     // The start point is read from the button before the button
                                     // is hidden.
                                     GameObject* from = ObjectOf(panel->panelFillBonusButtonClaimCoins);
                                     panel->FlyCoins(amount, from ? from->transform()->position() : Engine::Vec2{});
                                     SetActive(panel->panelFillBonusButtonClaimCoins, false);
                                     SetActive(panel->panelFillBonusButtonClaimCoinsDecline, false);
                                     MainServices::DisableInput();
                                     // Runs on Host, because the hide deactivates this panel and
                                     // the coroutine still has to turn input back on afterwards.
                                     panel->Host()->StartCoroutine(panel->HideAfter(1.0f));
                                     return Qel::AdProduct{"level_reward", {}, {{"coin", "coin", amount}}};
                                 });
}

Engine::Task FillBonusPanel::HideAfter(float delay) {
    // Real time keeps the delay running when the game's time scale is 0.
    co_await Engine::Wait::ForRealTime(delay);
    HidePanelFillBonus();
    // Input returns shortly after the hide has begun; from then on hiding_ makes further claim
    // presses do nothing.
    co_await Engine::Wait::ForRealTime(0.1f);
    MainServices::EnableInput();
}

void FillBonusPanel::HidePanelFillBonus() {
    if (hiding_ || !shown_) return;
    // Set before the fade starts, so a second request or a late ad callback is refused. shown_
    // stays true until the screen is covered, which keeps Run waiting until then.
    hiding_ = true;
    waitingForPopup_ = false;
    Engine::WeakRef<FillBonusPanel> self(this);
    MainServices::FadeShow([self] {
        FillBonusPanel* panel = self.get();
        if (!panel) return;
        MainServices::FadeHide();
        // Drops and bottle are removed inside the fade callback, so the player does not see them
        // vanish.
        SpawnedObjects::Clear();
        panel->DestroyBottle();
        panel->shown_ = false;
        panel->gameObject()->SetActive(false);
    });
}

// Coins already in the wallet fly from a screen point into the coin counter, which counts them in.
void FillBonusPanel::PayLevelReward() {
    // The wallet is credited at once, while the flight registered with the counter is held until
    // Run releases it just before the coins fly. A nonzero levelRewardPaid_ also tells Run that
    // this win needs no second payment.
    levelRewardPaid_ = MainTunables::LevelReward();
    MainServices::AddCoins(levelRewardPaid_, "level_reward");
    levelRewardHeld_ = std::make_shared<PanelCurrency::Flight>(PanelCurrency::Flight{levelRewardPaid_});
    if (PanelCoins* counter = PanelCoins::Instance()) counter->AddFlight(levelRewardHeld_);
}

void FillBonusPanel::FlyCoins(int amount, Engine::Vec2 from) {
    if (auto* effect = CurrencyEffectController::Instance()) effect->SpawnCoins(amount, from, PanelCoins::Instance());
}

// Timed steps run on the screen, which stays active while this panel is hidden.
Engine::Component* FillBonusPanel::Host() { return screen_ ? static_cast<Engine::Component*>(screen_) : this; }

void FillBonusPanel::DestroyBottle() {
    // The bottle was created without a parent, so it does not go away with the panel and has to be
    // destroyed here. Clearing the reference makes a repeated call do nothing.
    if (auto* bottle = bottle_.get()) Engine::Destroy(bottle);
    bottle_ = nullptr;
}

// Covers a panel destroyed without having been hidden first.
void FillBonusPanel::OnDestroy() { DestroyBottle(); }

}  // namespace Water::Flows::Views
