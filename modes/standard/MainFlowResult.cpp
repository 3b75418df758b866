// The result half of the main level screen: the stars recorded, the timed result sequence and the
// layout of the result panel.
#include <algorithm>
#include <memory>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/FreePrize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "puzzle/level/GameClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/Confetti.h"
#include "modes/standard/MainFlowLinks.h"
#include "modes/standard/ScreenObjects.h"
#include "modes/standard/MainFlowView.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ResultReveal.h"
#include "modes/standard/MainTunables.h"
#include "rewards/offers/BonusLevelOfferController.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/level/LevelTracking.h"
#include "puzzle/level/ThumbnailCapturer.h"
#include "puzzle/water/Pipe.h"
#include "rewards/offers/CompleteStarsController.h"

namespace Water::Flows::Views {

using Dorvel::SecurePrefs;
using Engine::GameObject;
using namespace ScreenObjects;

namespace {

// The boss level offered after a main level, or 0.
int BossLevelAfter(std::int64_t level) {
    // Only these five levels lead to a boss: winning level 13 gives boss 2, while level 14 falls
    // to the default and gives 0, which DecideBossOffer reads as no offer.
    switch (level) {
    case 5: return 1;
    case 13: return 2;
    case 23: return 3;
    case 33: return 4;
    case 43: return 5;
    default: return 0;
    }
}

}  // namespace

// Writes a win to the stored progress and moves the selection on. It runs again with 3 stars when
// TwoStarOffer's video is watched, and SkipLevelInternal uses it too. The playtime passed in is
// already the stored total, so a second call doesn't count the attempt's time twice.
void MainFlowView::ApplyStarsToLevel(int starsEarned, float totalPlaytime) {
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    progress.CompleteLevel(level_, starsEarned, totalPlaytime);
    const int count = LevelDirectory::Instance()->catalog().LevelCount();
    // The selection moves on only when the next level's chapter is open; otherwise it stays where
    // it was. Past the last level it is pinned to the count, and an empty catalogue leaves it
    // alone.
    if (level_ < count) {
        if (progress.IsChapterUnlocked(LevelProgress::GetLevelChapter(level_ + 1))) progress.ChooseLevel(level_ + 1);
    } else if (count > 0) {
        progress.ChooseLevel(count);
    }
    // Saving comes after both the stars and the selection are set, so one save holds the two
    // together.
    MainServices::SaveProgress();
    // Three stars is the most a level gives, so 40 levels with 57 stars earned read "57/120".
    if (starsText) starsText->SetText(std::to_string(progress.CurrentStars()) + "/" + std::to_string(count * 3));
    LevelTracking::MainResultRecorded();
    // A recorded win ends the run of retries that Initialize looks at when it decides whether to
    // show the hint hand.
    retryCount = 0;
}

// A second completion signal is dropped because the flag is set before the coroutine starts. A
// level being skipped has had its stars recorded by SkipLevelInternal, so it must not enter the
// sequence as well.
void MainFlowView::OnCompleted() {
    if (resultStarted_ || skipping_) return;
    resultStarted_ = true;
    StartCoroutine(ResultSequence());
}

// Runs in a fixed order: record the win, make the two-star offer, decide which extras the panel
// carries, cover the screen, swap the level for the panel, then reveal stars and buttons. The win
// is saved before the first wait, so nothing later in the sequence is needed to keep it.
Engine::Task MainFlowView::ResultSequence() {
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    LevelController* levelController = LevelController::Instance();
    MainServices::DisableInput();
    bool fillBonus = MainTunables::IsFillBonusEnabled();
    // The flag is set only once the tracker was ready, so a tracker that is still starting doesn't
    // use up the update.
    if (!isUserPropertiesInitialized && Qel::Tracker::IsReady()) {
        Qel::Tracker::UpdateUserProperties();
        isUserPropertiesInitialized = true;
    }
    // Must be read before ApplyStarsToLevel overwrites the stored result; the first-win tests
    // below depend on the old value.
    const int oldStar = progress.GetLevelStars(level_);
    if (oldStar > 0) fillBonus = false;  // only a first win feeds the bottle
    BaseFlow* flow = levelController ? levelController->flow() : nullptr;
    // The better of this attempt and the stored result is recorded, so a replay can't lower it: 1
    // star now over a stored 3 records 3. Without a flow the attempt counts as 1 star.
    int starReceived = std::max(flow ? flow->GetStarReceived() : 1, oldStar);
    const float totalPlaytime = progress.IncrementLevelPlaytime("main", level_, playtime);
    // The reward is saved with the win: a closed window or a Retry during the sequence keeps it.
    if (fillBonus && panelFillBonus) panelFillBonus->PayLevelReward();
    ApplyStarsToLevel(starReceived, totalPlaytime);
    Engine::Log::Info("Main level " + std::to_string(level_) + " won with " + std::to_string(starReceived) + " stars.");

    bool watchedCompleteStars = false;
    // The test uses the better result, so a replay that earns 1 star on a level stored at 2 gets
    // the offer as well.
    if (starReceived == 2 && oldStar <= 2 && MainTunables::CompleteStarsMode() >= 1) {
        // starReceived is passed by reference and raised to 3 when the video is watched. It lives
        // in this coroutine's frame, which stays alive while the offer is awaited.
        Engine::Task offer = TwoStarOffer(starReceived, totalPlaytime);
        co_await offer;
        watchedCompleteStars = starReceived == 3;
    } else if (!skipped) {
        MainServices::DisableInput();
        co_await Engine::Wait::For(2.0f);
    }
    // Every path releases the block the sequence began with; a skipped level would otherwise keep the
    // result's buttons dead.
    MainServices::EnableInput();

    // Has to come before the free prize is decided, because the prize is given up when the rating
    // button is to be shown.
    DecideRateUs(level_);
    freePrize_ = starReceived >= MainTunables::FreePrizeMinStar() && !showRateUs;
    const MainFlowLinks& links = MainFlowLinks::Get();
    if (MainTunables::IsNewMenuActive()) {
        showRateUs = false;
        const int lastBonus = LevelDirectory::Instance()->catalog().GetLevelCount("bonus");
        // The bonus level is offered on a first win of level 4, 8, 12 and so on, as long as the
        // last bonus level has no stars yet.
        if (oldStar == 0 && starReceived >= 1 && progress.GetLevelStars("bonus", lastBonus) == 0 && level_ >= 4 && level_ % 4 == 0) {
            // The menu's queue takes the offer when there is one; else it opens with the next level.
            if (links.offerBonusLevel && links.isNewMenuActive && links.isNewMenuActive()) links.offerBonusLevel();
            else Rewards::BonusLevelOfferController::shouldOffer = true;
        }
    }
    // Comes after the rating decision because a boss offer overrides it and clears showRateUs.
    DecideBossOffer(level_);

    Engine::Task fade = FadeAndPreview();
    co_await fade;

    HideGamePanel();
    // A race result is shown ahead of the level's own. The cover is lifted so that it can be seen,
    // and the sequence waits until the link says the panel is gone. A missing
    // raceIsResultPanelShown ends the wait at once. Capturing links by reference is fine here
    // since Get returns a static object.
    if (links.raceHasResult && links.raceHasResult()) {
        if (links.raceShowPanelResultImmediately) links.raceShowPanelResultImmediately();
        MainServices::FadeHide();
        if (skipped) MainServices::EnableInput();
        Engine::WaitHandle raceShown = Engine::Wait::While([&links] { return links.raceIsResultPanelShown && links.raceIsResultPanelShown(); });
        co_await raceShown;
    }

    // With the fill bonus on, the result panel is held back until the bottle has run; otherwise it
    // replaces the level here and the cover goes.
    if (!fillBonus) {
        SetActive(panelResult, true);
        MainServices::FadeHide();
    }
    SpawnedObjects::Clear();
    if (DrawController* draw = DrawController::Instance()) draw->ClearLines();
    // The level object is only switched off, since its flow is asked again below for the stars to
    // reveal.
    if (levelController) levelController->gameObject()->SetActive(false);

    if (fillBonus && panelFillBonus) {
        Engine::Task bottle = panelFillBonus->Run(level_, skipped);
        co_await bottle;
        SetActive(panelResult, true);
    } else if (fillBonus) {
        // The bonus is enabled but the screen has no panel for it, so the result opens as in the
        // plain case instead of staying covered.
        SetActive(panelResult, true);
        MainServices::FadeHide();
    }

    // A default for when there is no free prize: the line that hides the button then has a
    // definite target. ChooseFreePrize replaces it when there is one.
    freePrizeButton_ = buttonGacha;
    if (freePrize_) ChooseFreePrize();

    SetActive(freePrizeButton_, freePrize_);
    SetActive(buttonRateUs, showRateUs);
    // Buttons and panels start at zero scale, and stars and ribbon fully transparent, so that
    // RevealStars and PopInButtons can bring them in one by one. This must be done before the
    // first wait below, or they would be seen at full size for a moment.
    for (Engine::UI::Button* b : {freePrizeButton_, buttonRateUs, buttonNextLevel})
        if (b) b->transform()->SetLocalScale({0, 0});
    for (GameObject* go : animatedTransforms)
        if (go) go->transform()->SetLocalScale({0, 0});
    for (auto* s : stars)
        if (s) s->alpha = 0;
    if (ribbonCompleted) ribbonCompleted->alpha = 0;
    MainServices::EnableInput();
    co_await Engine::Wait::For(0.3f);

    // This attempt's stars, not raised to the stored ones; a watched two-star video shows three.
    const int reveal = watchedCompleteStars ? 3 : (flow ? flow->GetStarReceived() : 1);
    Engine::Task revealStars = RevealStars(reveal);
    co_await revealStars;
    Engine::Task buttons = PopInButtons();
    co_await buttons;
    resultDone_ = true;
}

// The two-star offer: the popup answers once; a missing popup scene means nothing to show.
// Waits and sequences are made in statements of their own before they are awaited: this compiler
// mishandles temporaries with destructors inside a co_await expression.
Engine::Task MainFlowView::TwoStarOffer(int& starReceived, float totalPlaytime) {
    co_await Engine::Wait::For(2.0f);
    // Mode 1 opens the stars popup; a higher mode opens the answer preview, which leaves
    // starReceived as it was.
    const std::string scene = MainTunables::CompleteStarsMode() == 1 ? Rewards::CompleteStarsController::kSceneName : "PreviewAnswer";
    if (!SceneExists(scene)) {
        MainServices::EnableInput();
        co_return;
    }
    if (scene != Rewards::CompleteStarsController::kSceneName) {
        Engine::Task preview = AnswerPreview(scene);
        co_await preview;
        co_return;
    }
    Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
    // The wait also ends when no load is pending, so a scene that comes up without its controller
    // can't hold the sequence.
    Engine::WaitHandle loaded = Engine::Wait::Until([] {
        return Rewards::CompleteStarsController::Instance() != nullptr || !Engine::SceneManager::IsLoadPending();
    });
    co_await loaded;
    MainServices::EnableInput();
    // Both flags are shared with the popup's callback, which may be kept longer than this
    // coroutine's frame.
    auto done = std::make_shared<bool>(false);
    auto watched = std::make_shared<bool>(false);
    if (auto* popup = Rewards::CompleteStarsController::Instance()) {
        popup->SetCallback([done, watched](bool w) {
            *watched = w;
            *done = true;
        });
    } else {
        *done = true;
    }
    // The popup may also vanish without answering (its scene unloaded by someone else).
    Engine::WaitHandle answered = Engine::Wait::Until([done] { return *done || !Rewards::CompleteStarsController::Instance(); });
    co_await answered;
    if (*watched) {
        // The raised count reaches ResultSequence through the reference, and the win is recorded a
        // second time with the same playtime total.
        starReceived = 3;
        ApplyStarsToLevel(3, totalPlaytime);
    }
}

// The answer preview: "show me" lays the level's answer over it for a while; skip goes straight on.
Engine::Task MainFlowView::AnswerPreview(std::string scene) {
    // The scene name is taken by value so that the coroutine's own frame keeps it across the
    // waits.
    Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
    Engine::WaitHandle loaded = Engine::Wait::Until([] { return !Engine::SceneManager::IsLoadPending(); });
    co_await loaded;
    MainServices::EnableInput();
    auto done = std::make_shared<bool>(false);
    auto show = std::make_shared<bool>(false);
    // A missing link, or one that returns false, counts as an immediate "no", because nobody would
    // then call back to end the wait.
    auto& attach = MainFlowLinks::Get().answerPreview;
    if (!attach || !attach([done, show](bool answer) {
            *show = answer;
            *done = true;
        }))
        *done = true;
    Engine::WaitHandle answered = Engine::Wait::Until([done] { return *done; });
    co_await answered;
    if (!*show) co_return;
    if (DrawController* draw = DrawController::Instance(); draw && !draw->IsHintShown()) draw->Hint();
    Engine::WaitHandle look = Engine::Wait::For(kAnswerPreviewSeconds);
    co_await look;
}

// Shows the rating button at intervals kept in a stored counter. The counter is tested before it
// is raised, so the first qualifying win shows it. If AddInt returns the raised count and RateIter
// is 3, the button comes on the first, fourth and seventh such wins.
void MainFlowView::DecideRateUs(std::int64_t level) {
    showRateUs = false;
    // These cases leave before the counter is touched, so such wins don't move the interval along.
    if (!SecurePrefs::IsInitialized() || SecurePrefs::GetBool("rate") || level < MainTunables::RateLevel()) return;
    if (SecurePrefs::GetInt("rate_counter") == 0) showRateUs = true;
    if (SecurePrefs::AddInt("rate_counter", 1) >= MainTunables::RateIter()) SecurePrefs::SetInt("rate_counter", 0);
}

// The offer is only decided here; it is marked as made when the panel shows, so leaving by Home
// keeps it for a later win of the level.
void MainFlowView::DecideBossOffer(std::int64_t level) {
    showBossLevel = false;
    // Not offered (nor marked as offered) while this build has no boss rules.
    if (!MainTunables::IsBossLevelEnabled() || !GameClassRegistry::CanPlay("boss")) return;
    const int boss = BossLevelAfter(level);
    // The stored key is per boss, "boss_level_offered_2" after level 13, so having been offered
    // one boss doesn't block the next.
    if (boss == 0 || !SecurePrefs::IsInitialized() || SecurePrefs::HasKey("boss_level_offered_" + std::to_string(boss))) return;
    bossLevel = boss;
    showBossLevel = true;
    showRateUs = false;
}

// Covers the screen, clears the hints and saves the level's picture. A fade that drops its action
// must not leave the sequence waiting behind blocked input: after a while the action runs anyway.
Engine::Task MainFlowView::FadeAndPreview() {
    auto covered = std::make_shared<bool>(false);
    auto captured = std::make_shared<bool>(false);
    // The action holds the shared flags and a copy of the level number, not the view, because the
    // fade may run it late. The covered flag makes a second run do nothing, as when the fade calls
    // it after the fallback already has.
    auto action = [covered, captured, level = level_] {
        if (*covered) return;
        *covered = true;
        // Hints go before the capture, so they are not part of the saved picture.
        if (DrawController* draw = DrawController::Instance()) draw->ClearHints();
        if (auto& close = MainFlowLinks::Get().raceClosePanelProgress) close();
        LevelController* lc = LevelController::Instance();
        const std::string prefix = lc ? lc->ThumbnailPrefix() : "";
        ThumbnailCapturer::CaptureLevelPreview(level, prefix, [captured] { *captured = true; });
    };
    MainServices::FadeShow(action);
    // Unscaled time keeps the deadline running even if game time is slowed or stopped.
    const double deadline = Engine::Time::unscaledTime() + 3.0;
    Engine::WaitHandle coveredWait = Engine::Wait::Until([covered, deadline] { return *covered || Engine::Time::unscaledTime() > deadline; });
    co_await coveredWait;
    if (!*covered) {
        Engine::Log::Warning("The result fade dropped its action; the sequence goes on without it.");
        action();
    }
    // The capture gets three seconds of its own, counted from the cover. The wait matters because
    // the caller clears the level's objects straight afterwards, and the time limit lets the
    // result appear even when no capture is reported.
    const double captureDeadline = Engine::Time::unscaledTime() + 3.0;
    Engine::WaitHandle capturedWait =
        Engine::Wait::Until([captured, captureDeadline] { return *captured || Engine::Time::unscaledTime() > captureDeadline; });
    co_await capturedWait;
}

// Picks the button that stands for the prize and counts which icon was shown. A type that is
// neither of the two gacha kinds goes on to the cosmetics, where it serves as the preferred kind.
void MainFlowView::ChooseFreePrize() {
    using Type = FreePrize::FreePrizeType;
    const MainFlowLinks& links = MainFlowLinks::Get();
    int oldUser = 0;
    const int type = links.currentFreePrizeType ? links.currentFreePrizeType() : static_cast<int>(FreePrize::GetCurrentFreePrizeType(oldUser));
    if (type == static_cast<int>(Type::GachaBall)) {
        freePrizeButton_ = buttonGachaBall;
        AddLong("tracker_gacha_icon");
    } else if (type == static_cast<int>(Type::Gacha)) {
        freePrizeButton_ = buttonGacha;
        AddLong("tracker_spinwheel_icon");
    } else {
        ChooseCosmeticPrize(type);
    }
}

namespace {

// The skins a free prize may be: not owned, worth at least the minimum price, not limited. A dropped
// skin whose limited-time grant still runs takes its whole kind out of the choice (empty answer).
template <class Item>
std::vector<const Item*> PrizeCandidates(const std::vector<Item>& catalogue, Cosmetics::Type type, int minPrice) {
    // The pointers refer to items in the caller's catalogue, which must stay in place while they
    // are used.
    std::vector<const Item*> candidates;
    for (const Item& item : catalogue) {
        if (Cosmetics::HasItem(type, item.id) || item.GetPrice() < minPrice || item.isLimited) {
            if (Cosmetics::GetUnlockLimitedDuration(type, item.id) > 0) return {};
            continue;
        }
        candidates.push_back(&item);
    }
    return candidates;
}

void ShowImage(Engine::UI::Image* picture, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color = Engine::Color::White()) {
    if (!picture) return;
    picture->SetSprite(std::move(sprite));
    picture->SetColor(color);
    picture->gameObject()->SetActive(true);
}

}  // namespace

// The rotation's kind is a preference, used only if it has candidates; otherwise one of the
// available kinds is drawn at random.
void MainFlowView::ChooseCosmeticPrize(int rotationType) {
    using Type = FreePrize::FreePrizeType;
    const auto glasses = PrizeCandidates(Cosmetics::allGlasses(), Cosmetics::Type::Glass, MainTunables::FreePrizeGlassMinPrice());
    const auto pencils = PrizeCandidates(Cosmetics::allPencils(), Cosmetics::Type::Pencil, MainTunables::FreePrizePencilMinPrice());
    std::vector<int> kinds;
    if (!glasses.empty()) kinds.push_back(static_cast<int>(Type::CosmeticGlass));
    if (!pencils.empty()) kinds.push_back(static_cast<int>(Type::CosmeticPen));
    // No skin of either kind can be given, so the spin wheel takes the place of the cosmetic
    // prize.
    if (kinds.empty()) {
        freePrizeButton_ = buttonGacha;
        AddLong("tracker_spinwheel_icon");
        return;
    }
    for (Engine::UI::Image* picture : {panelFreePrizeWater, panelFreePrizeGlass, panelFreePrizePencil, panelFreePrizeInk})
        if (picture) picture->gameObject()->SetActive(false);
    // The draw relies on Range leaving out its upper bound: two kinds give index 0 or 1.
    Engine::Random& random = Engine::Random::Shared();
    int kind = rotationType;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        kind = kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
    if (kind == static_cast<int>(Type::CosmeticPen)) ShowPencilPrize(pencils);
    else ShowGlassPrize(glasses);
}

// The list must not be empty, since an element is taken unchecked; ChooseCosmeticPrize calls this
// only for a kind that has candidates.
void MainFlowView::ShowPencilPrize(const std::vector<const CosmeticPencil*>& candidates) {
    const CosmeticPencil& pencil = *candidates[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    freePrizeButton_ = buttonFreePencil;
    // This holds a Cosmetics::Type, not the FreePrizeType used for the rotation; the two must not
    // be mixed.
    freePrizeType = static_cast<int>(Cosmetics::Type::Pencil);
    freePrizeId = pencil.id;
    auto picture = pencil.LoadSprite();
    ShowImage(buttonFreePencilImage, picture);
    if (buttonFreePencilPriceText) buttonFreePencilPriceText->SetText(std::to_string(pencil.GetPrice()));
    ShowImage(panelFreePrizePencil, picture);
    AddLong("tracker_pencil_prize_icon");
}

void MainFlowView::ShowGlassPrize(const std::vector<const CosmeticGlass*>& candidates) {
    const CosmeticGlass& glass = *candidates[static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
    freePrizeButton_ = buttonFreeGlass;
    freePrizeType = static_cast<int>(Cosmetics::Type::Glass);
    freePrizeId = glass.id;
    auto picture = glass.LoadGlassSprite();
    auto face = glass.LoadFaceJolvySprite();
    // The glass's own colour tints the body only; the face keeps the default white.
    ShowImage(buttonFreeGlassImage, picture, glass.color);
    ShowImage(buttonFreeGlassFace, face);
    if (buttonFreeGlassPriceText) buttonFreeGlassPriceText->SetText(std::to_string(glass.GetPrice()));
    ShowImage(panelFreePrizeGlass, picture, glass.color);
    ShowImage(panelFreePrizeGlassFace, face);
    AddLong("tracker_glass_prize_icon");
}

// Pops in the stars at 0.2 second steps, then the ribbon. Three stars and a ribbon take about 3 ×
// 0.2 + 0.1 + 0.9 = 1.6 seconds, after which the buttons may follow. A count above the number of
// star slots is cut to the slots.
Engine::Task MainFlowView::RevealStars(int count) {
    for (int j = 0; j < count && j < static_cast<int>(stars.size()); ++j) {
        Engine::UI::CanvasGroup* star = stars[static_cast<std::size_t>(j)];
        if (!star) continue;
        const auto at = static_cast<std::size_t>(j);
        // The confetti and effect lists may be shorter than the stars; a star without its own gets
        // null.
        ResultReveal::PopStar(star, at < confetti.size() ? confetti[at] : nullptr, at < starEffects.size() ? starEffects[at] : nullptr);
        MainServices::PlaySound(soundStar);
        starsRevealed_ = j + 1;
        co_await Engine::Wait::For(0.2f);
    }
    if (ribbonCompleted) {
        ResultReveal::DropRibbon(ribbonCompleted, confetti.empty() ? nullptr : confetti.back());
        co_await Engine::Wait::For(0.1f);
    }
    MainServices::PlaySound(soundComplete);
    co_await Engine::Wait::For(0.9f);
}

Engine::Task MainFlowView::PopInButtons() {
    // At most one button leads: the free prize if it is shown, else the rating button. With
    // neither, the next-level button comes without the one-second delay.
    GameObject* lead = ObjectOf(IsShown(freePrizeButton_) ? freePrizeButton_ : (showRateUs ? buttonRateUs : nullptr));
    if (lead) {
        Engine::WeakRef<MainFlowView> self(this);
        Engine::Tweens::Scale(lead->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).OnComplete([self, lead] {
            if (MainFlowView* view = self.get()) view->Wobble(lead);
        });
        co_await Engine::Wait::For(1.0f);
    }
    if (buttonNextLevel) Engine::Tweens::Scale(buttonNextLevel->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
    co_await Engine::Wait::For(0.1f);
    // Runs before the loop so that a cross-promotion hidden here is passed over and takes no step
    // of its own.
    UpdateResultLayout();
    for (GameObject* go : animatedTransforms) {
        if (!IsShown(go)) continue;
        if (go == panelCrossPromo) go->transform()->SetLocalScale({1, 1});
        else Engine::Tweens::Scale(go->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
        co_await Engine::Wait::For(0.1f);
    }
}

// A pause of a second, then a knock each way; for ever.
void MainFlowView::Wobble(GameObject* button) {
    Engine::Sequence wobble;
    wobble.AppendInterval(1.0f);
    wobble.Append(Engine::Tweens::PunchRotation(button->transform(), -10, 0.1f, 10, 1));
    wobble.Append(Engine::Tweens::PunchRotation(button->transform(), 10, 0.1f, 10, 1));
    wobble.SetLoops(-1).SetTarget(button);
    // The sequence loops without end, so its handle is kept for OnDestroy to kill.
    wobbles_.push_back(wobble);
}

void MainFlowView::UpdateResultLayout() {
    // Update calls this each frame, so it must do nothing until the result panel is up.
    if (!IsShown(panelResult)) return;
    if (panelCrossPromo) {
        const int scenes = Engine::SceneManager::sceneCount();
        // Two loaded scenes are accepted; a third counts as something lying over the result.
        const bool busy = MainServices::IsFading() || scenes > 2 || IsShown(tutorialGacha) || MainServices::IsPopupVisible();
        if (IsShown(panelCrossPromo) && busy) panelCrossPromo->SetActive(false);
        // The cross-promotion has nothing to show in this game, so the panel is never brought back.
    }
}

}  // namespace Water::Flows::Views
