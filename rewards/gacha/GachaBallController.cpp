/*
 * Runs a prize machine from its entrance to its exit. GetGacha picks the prize first, and
 * PrizeSequence then plays the draw, pays the prize and brings in the buttons for another round or
 * for leaving. RollAgain shows a video that either pays the same prize once more or asks for a new
 * ball. The flags divide the work: drawing_ marks a draw that can still be cut without pay, paid_
 * opens RollAgain, isSpinning holds off the back key and closed_ makes leaving final.
 */
#include "rewards/gacha/GachaBallController.h"

#include <memory>

#include "economy/wallet/FreePrize.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/ClickWiring.h"
#include "puzzle/level/GameController.h"
#include "rewards/common/RewardServices.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

namespace {
// Counts only while the store is there, so the buttons also work without one.
void Count(const char* key) {
    if (RewardServices::HasStore()) Dorvel::SecurePrefs::AddLong(key, 1);
}

// Besides hiding the button, sets the scale to zero, from which ShowGrowing lets it grow.
void HideAtZero(Engine::UI::Button* b) {
    if (!b) return;
    b->gameObject()->SetActive(false);
    b->transform()->SetLocalScale({0, 0});
}

void ShowGrowing(Engine::UI::Button* b) {
    if (!b) return;
    b->gameObject()->SetActive(true);
    Engine::Tweens::Scale(b->transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack);
}

// The wait loops poll this, so they end when a tween completes and also when it is no longer
// active.
bool Running(const Engine::Tween& t) { return t.isActive() && !t.isComplete(); }
}  // namespace

void GachaBallController::Describe(Engine::TypeBuilder& t) {
    using C = GachaBallController;
    t.Field("canvasGroup", &C::canvasGroup).Field("buttonGet", &C::buttonGet).Field("buttonRollAgain", &C::buttonRollAgain);
    t.Field("buttonDoubleUp", &C::buttonDoubleUp).Field("buttonSkip", &C::buttonSkip).Field("gachaBox", &C::gachaBox);
    t.Field("gachaBalls", &C::gachaBalls).Field("gachaBallStartPos", &C::gachaBallStartPos);
    t.Field("gachaBallEndPos", &C::gachaBallEndPos).Field("rewardedGachaBall", &C::rewardedGachaBall);
    t.Field("rewardedGachaBallImage", &C::rewardedGachaBallImage).Field("gachaBallSprites", &C::gachaBallSprites);
    t.Field("ballParent", &C::ballParent);
}

void GachaBallController::Awake() {
    // The newest machine takes the place of an earlier one; OnDestroy allows for that.
    latest_ = this;
    const Dorvel::ClickWiring wire(this);
    wire(buttonGet, &GachaBallController::GetGacha);
    wire(buttonRollAgain, &GachaBallController::RollAgain);
    // Shares the handler with the roll-again button; isDoubleUp tells the two cases apart.
    wire(buttonDoubleUp, &GachaBallController::RollAgain);
    wire(buttonSkip, &GachaBallController::Skip);
}

void GachaBallController::Start() { StartCoroutine(Intro()); }

Engine::Task GachaBallController::Intro() {
    Engine::Vec2 boxHome{};
    if (gachaBox) {
        // The resting place is saved before the box is lifted by half its height, since the drop
        // below has to end there.
        boxHome = gachaBox->anchoredPosition();
        gachaBox->SetAnchoredPosition(boxHome + Engine::Vec2{0, gachaBox->size().y * 0.5f});
        gachaBox->transform()->SetLocalScale({0, 0});
    }
    if (buttonGet) buttonGet->transform()->SetLocalScale({0, 0});
    for (Engine::UI::Button* b : {buttonRollAgain, buttonDoubleUp, buttonSkip}) HideAtZero(b);
    if (rewardedGachaBallImage) rewardedGachaBallImage->gameObject()->SetActive(false);
    // Set from the entrance on and cleared only at the end of a draw, so the back key does nothing
    // before the first prize is paid.
    isSpinning = true;
    isDoubleUp = RewardServices::Tunable("ads", "double_up", 0) == 1;
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        Engine::Tweens::Fade(canvasGroup, 1, 0.2f);
        // The group is tested again in the condition because it may go away during the wait.
        co_await Engine::Wait::Until([this] { return !canvasGroup || canvasGroup->alpha >= 0.9f; });
    }
    // The box drops from 0 to 0.5 seconds and the get button grows from 0.25 to 0.58, so the two
    // overlap.
    intro_ = Engine::Sequence();
    if (gachaBox) {
        Engine::UI::RectTransform* box = gachaBox;
        intro_.InsertCallback(0, [box] { box->transform()->SetLocalScale({1, 1}); });
        intro_.Insert(0, Engine::Tweens::AnchoredMove(box, boxHome, 0.5f).SetEase(Engine::Ease::OutBounce));
    }
    if (buttonGet) intro_.Insert(0.25f, Engine::Tweens::Scale(buttonGet->transform(), 1.0f, 0.33f).SetEase(Engine::Ease::OutBack));
}

void GachaBallController::GetGacha() {
    if (closed_) return;
    // Ends a draw still in progress first; otherwise both sequences would run on and each would
    // pay.
    StopPrizeSequence();
    index_ = Engine::Random::Shared().Range(0, 7);
    reward = GachaPrizes::BallPrize(index_, RewardServices::Tunable("free_prize", "prize_type", 0));
    // Closes RollAgain until the new prize is paid.
    paid_ = false;
    prize_ = StartCoroutine(PrizeSequence());
}

// A sequence cut short pays nothing; the input it blocked is given back.
void GachaBallController::StopPrizeSequence() {
    // Once the prize is paid the flag is off and the input is free again, so there is nothing to
    // cut.
    if (!drawing_) return;
    StopCoroutine(prize_);
    drawing_ = false;
    input_.Release();
}

Engine::Task GachaBallController::PrizeSequence() {
    drawing_ = true;
    input_.Block();
    // Jumps to the end of the entrance. Otherwise it would go on moving the box during the shake
    // and growing the get button while it shrinks below.
    if (Running(intro_)) intro_.Complete(true);
    for (Engine::UI::RectTransform* ball : gachaBalls)
        if (ball && ballParent) ball->transform()->SetParent(ballParent);
    for (Engine::UI::Button* b : {buttonGet, buttonRollAgain, buttonSkip}) {
        if (!b) continue;
        // Stops a growth still under way, which would work against the shrinking.
        Engine::Tweens::Kill(b->gameObject());
        Engine::Tweens::Scale(b->transform(), 0.0f, 0.33f).SetEase(Engine::Ease::InBack);
    }
    Engine::Random& random = Engine::Random::Shared();
    if (gachaBox) {
        Engine::Sequence shake;
        // Four swings to both sides, 5 to 10 each way, then back to 0 so the box ends upright.
        // Nothing waits for the shake: it plays alongside the jostling balls.
        for (int i = 0; i < 4; ++i) {
            const float angle = random.Range(5.0f, 10.0f), seconds = random.Range(0.05f, 0.075f);
            shake.Append(Engine::Tweens::LocalRotate(gachaBox->transform(), angle, seconds));
            shake.Append(Engine::Tweens::LocalRotate(gachaBox->transform(), -angle, seconds));
        }
        shake.Append(Engine::Tweens::LocalRotate(gachaBox->transform(), 0.0f, 0.05f));
    }
    Engine::Sequence jostle;
    if (!gachaBalls.empty() && gachaBalls.front()) {
        // Sizes the jolts by the first ball: with a height of 80, m1 and m2 lie between 10 and 20.
        const float h = gachaBalls.front()->size().y;
        for (int k = 0; k < 6; ++k) {
            for (Engine::UI::RectTransform* ball : gachaBalls) {
                if (!ball) continue;
                const float x = random.Range(-1.0f, 1.0f), y = random.Range(0.0f, 1.0f);
                const float m1 = random.Range(h / 8, h / 4), m2 = random.Range(h / 8, h / 4);
                // Beats start 0.15 seconds apart. The first five throw each ball about: x 0.5 and
                // m1 16 give 4 sideways and a turn of 16. The sixth starts at 0.75 and brings the
                // ball back to its height.
                if (k < 5) {
                    jostle.Insert(k * 0.15f, Engine::Tweens::PunchPosition(ball->transform(), {x * m1 * 0.5f, y * m2 * 4}, 0.2f, 10, 1));
                    jostle.Insert(k * 0.15f, Engine::Tweens::LocalRotate(ball->transform(), x * m1 * 2, 0.2f));
                } else {
                    // Read while the sequence is being built, before its jolts have moved the
                    // ball, so this is the resting height.
                    const float home = ball->anchoredPosition().y;
                    jostle.Insert(k * 0.15f, Engine::Tweens::To(
                                                 ball->gameObject(), [ball] { return ball->anchoredPosition().y; },
                                                 [ball](float v) { ball->SetAnchoredPosition({ball->anchoredPosition().x, v}); },
                                                 home, 0.1f)
                                                 .SetEase(Engine::Ease::Linear));
                }
            }
        }
    }
    while (Running(jostle)) co_await Engine::Wait::NextFrame();
    co_await Engine::Wait::For(0.25f);

    // Only the show depends on these three; without them the prize is still paid.
    if (rewardedGachaBall && gachaBallStartPos && gachaBallEndPos) {
        rewardedGachaBall->SetPosition(gachaBallStartPos->position());
        if (rewardedGachaBallImage) {
            rewardedGachaBallImage->gameObject()->SetActive(true);
            if (!gachaBallSprites.empty())
                rewardedGachaBallImage->SetSpritePath(
                    gachaBallSprites[static_cast<std::size_t>(random.Range(0, static_cast<int>(gachaBallSprites.size())))]);
        }
        Engine::Tween drop = Engine::Tweens::Move(rewardedGachaBall, gachaBallEndPos->position(), 0.75f).SetEase(Engine::Ease::OutBounce);
        while (Running(drop)) co_await Engine::Wait::NextFrame();
    }
    co_await Engine::Wait::For(0.5f);

    if (rewardedGachaBallImage) rewardedGachaBallImage->gameObject()->SetActive(false);
    const Engine::Vec2 from = rewardedGachaBall ? rewardedGachaBall->position() : Engine::Vec2{};
    if (reward.coins > 0) {
        // The scaled amount is written back, so the double-up pays and reports the same sum
        // without applying the multiplier twice.
        reward.coins = GachaPrizes::ScaledCoins(reward.coins, Wallet::CoinMultiplier());
        RewardServices::PayCoins(reward.coins, "spin", from, "gacha_ball");
    }
    RewardServices::PayHints(reward.hints, "spin", from, "gacha_ball");
    // From the first payment to the release of the input there is no co_await, so
    // StopPrizeSequence can't cut in between: a draw pays in full or not at all.
    paid_ = true;
    RewardServices::SaveProgress();
    drawing_ = false;
    input_.Release();

    // The input is free by now, but the ways on come in steps: another round after 1.5 seconds,
    // leaving one second later, and the back key together with leaving.
    co_await Engine::Wait::For(1.5f);
    ShowGrowing(isDoubleUp ? buttonDoubleUp : buttonRollAgain);
    co_await Engine::Wait::For(1.0f);
    ShowGrowing(buttonSkip);
    isSpinning = false;
}

void GachaBallController::RollAgain() {
    // Needs a paid prize and no draw in progress, so there is a settled reward to double.
    if (!paid_ || closed_ || drawing_) return;
    Count("tracker_gacha_again_push");
    GameController* game = GameController::Instance();
    const std::int64_t level = game ? game->CurrentLevel() : RewardServices::CurrentMainLevel();
    VideoRequest request{game ? game->CurrentLevelID() : RewardServices::CurrentMainLevelID(), "spin_again", "gacha_ball", 1,
                         "spin_again_gacha_ball", "gacha_ball", isDoubleUp ? "gacha_ball_double_up" : "spin_again_gacha_ball", level};
    // The machine may be gone when the video ends; the weak reference lets the callback notice
    // this and pay nothing.
    Engine::WeakRef<GachaBallController> self(this);
    RewardedVideo::ShowWithRecord(request, [self]() -> std::optional<Qel::AdProduct> {
        GachaBallController* machine = self.get();
        if (!machine || machine->closed_) return std::nullopt;
        HideAtZero(machine->buttonDoubleUp);
        // A plain roll asks for a new ball and has no prize of its own to report, hence the empty
        // result.
        if (!machine->isDoubleUp) {
            Count("tracker_gacha_again_watch");
            FreePrize::NewGachaBall();
            return std::nullopt;
        }
        const Engine::Vec2 from = machine->rewardedGachaBall ? machine->rewardedGachaBall->position() : Engine::Vec2{};
        RewardServices::PayCoins(machine->reward.coins, "spin", from, "gacha_ball");
        RewardServices::PayHints(machine->reward.hints, "spin", from, "gacha_ball");
        RewardServices::SaveProgress();
        // One doubling per machine: the next press takes the branch above and asks for a new ball.
        machine->isDoubleUp = false;
        ShowGrowing(machine->buttonRollAgain);
        Count("tracker_gacha_again_watch");
        Qel::AdProduct record{"gacha_ball_double_up", {}, {}};
        // Lists just what was paid: 50 coins and 0 hints give one currency entry and no item.
        if (machine->reward.coins > 0) record.virtualCurrencies.push_back({"coin", "coin", machine->reward.coins});
        if (machine->reward.hints > 0) record.items.push_back({"hint", "booster", machine->reward.hints});
        return record;
    });
}

void GachaBallController::Skip() {
    if (closed_) return;
    // Set before anything else, so a second press can't start another fade and a video ending
    // later pays nothing.
    closed_ = true;
    StopPrizeSequence();
    StartCoroutine(Leave());
}

Engine::Task GachaBallController::Leave() {
    // StopPrizeSequence has just released the input of a cut draw; it is blocked anew so that no
    // press lands during the fade.
    input_.Block();
    if (canvasGroup) {
        Engine::Tween fade = Engine::Tweens::Fade(canvasGroup, 0, 0.2f);
        while (Running(fade)) co_await Engine::Wait::NextFrame();
    }
    input_.Release();
    RewardServices::CloseScene(kSceneName);
}

void GachaBallController::Update() {
    // The skip button has no such check, so this condition holds back the key alone.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !isSpinning) Skip();
}

void GachaBallController::OnDestroy() {
    // Taken away mid-draw or mid-fade: the input the machine blocked is given back.
    input_.Release();
    // Clears the reference only if it still points here; a newer machine may have taken it over in
    // Awake.
    if (latest_.raw() == this) latest_ = nullptr;
}

}  // namespace Water::Rewards
