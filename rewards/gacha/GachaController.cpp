/*
 * Runs one spin of a prize wheel and pays what it lands on, then lets a video pay the same prize
 * again or ask FreePrize for a new go. Start turns the wheel to a random rest angle; Spin blocks
 * input and starts SpinSequence, which draws the angle, works out the prize while the wheel still
 * turns, and pays once the tween has ended. SpinAgain serves both video buttons, goes by
 * isDoubleUp and needs paid_, which SpinSequence sets. Once Skip has set closed_, further presses
 * and late video callbacks do nothing.
 */
#include "rewards/gacha/GachaController.h"

#include <cmath>

#include "economy/wallet/FreePrize.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/ClickWiring.h"
#include "rewards/common/RewardServices.h"
#include "rewards/gacha/GachaPrizes.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

namespace {
using Dorvel::SecurePrefs;

void Count(const char* key) {
    if (RewardServices::HasStore()) SecurePrefs::AddLong(key, 1);
}

// The scale goes to zero as well, so that a later ShowGrowing has a size to grow from.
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

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -725 gives -5,
// then 355.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

void GachaController::Describe(Engine::TypeBuilder& t) {
    using C = GachaController;
    t.Field("wheel", &C::wheel).Field("buttonSpin", &C::buttonSpin).Field("buttonSpinAgain", &C::buttonSpinAgain);
    t.Field("buttonDoubleUp", &C::buttonDoubleUp).Field("buttonSkip", &C::buttonSkip).Field("soundSpin", &C::soundSpin);
}

void GachaController::Awake() {
    latest_ = this;
    const Dorvel::ClickWiring wire(this);
    wire(buttonSpin, &GachaController::Spin);
    wire(buttonSpinAgain, &GachaController::SpinAgain);
    wire(buttonDoubleUp, &GachaController::SpinAgain);
    wire(buttonSkip, &GachaController::Skip);
}

void GachaController::Start() {
    // The opener's free-spin day belongs to this wheel alone.
    dayKey_ = std::move(freeSpinDayKey);
    day_ = freeSpinDay;
    // A moved-from string has no guaranteed content, so the key is emptied by hand; otherwise the
    // next wheel could take over this one's day.
    freeSpinDayKey.clear();
    freeSpinDay = 0;

    startRotation = static_cast<float>(Engine::Random::Shared().Range(0, 360));
    // Negative angles are clockwise here, so the wheel starts startRotation degrees clockwise of
    // zero; SpinSequence counts on that.
    if (wheel) wheel->transform()->SetLocalRotation(-startRotation);
    for (Engine::UI::Button* b : {buttonSpinAgain, buttonDoubleUp, buttonSkip}) HideAtZero(b);
    isSpinning = true;
    isDoubleUp = RewardServices::Tunable("ads", "double_up", 0) == 1;
}

// spinStarted_ is not reset, so this wheel spins once; another go comes from FreePrize::NewGacha.
void GachaController::Spin() {
    if (spinStarted_ || closed_) return;
    spinStarted_ = true;
    input_.Block();
    StartCoroutine(SpinSequence());
}

Engine::Task GachaController::SpinSequence() {
    co_await Engine::Wait::For(0.3f);
    if (buttonSpin) {
        Engine::Tweens::Complete(buttonSpin->gameObject());
        Engine::Tweens::Scale(buttonSpin->transform(), 0.0f, 0.2f);
    }
    Engine::Random& random = Engine::Random::Shared();
    const float r = random.Range(0.0f, 360.0f);
    const int turns = random.Range(8, 10);
    float d = -(r + 360.0f * turns);
    // The flag is written when a prize is paid, so a first spin cut off earlier gets the tutorial
    // prize again next time.
    const bool tutorial = RewardServices::HasStore() && !SecurePrefs::GetBool("free_prize_tutorial");
    const int prizeIndex = RewardServices::Tunable("tutorial_free_prize", "prize_index", 2);
    // Adding startRotation cancels the starting angle of -startRotation, so the wheel ends at the
    // rest angle less whole turns. With startRotation 100 and a rest angle of 25 it goes from -100
    // by 125 less the whole turns and comes to rest at 25.
    if (tutorial) d = -360.0f * turns + GachaPrizes::TutorialRestAngle(prizeIndex, random) + startRotation;

    if (wheel) {
        Engine::Transform* t = wheel->transform();
        auto accumulated = std::make_shared<float>(0.0f);
        auto last = std::make_shared<float>(Wrapped(t->localRotation()));
        Engine::WeakRef<GachaController> self(this);
        spinTween_ = Engine::Tweens::LocalRotate(t, t->localRotation() + d, random.Range(5.0f, 7.0f))
                         .SetEase(Engine::Ease::InOutQuint)
                         .OnUpdate([self, t, accumulated, last] {
                             GachaController* wheelView = self.get();
                             if (!wheelView) return;
                             float now = Wrapped(t->localRotation());
                             float step = std::fabs(now - *last);
                             // From 350 to 10 the plain difference is 340, while the wheel moved
                             // 20.
                             if (step > 180.0f) step = 360.0f - step;  // crossed the 0/360 seam
                             *last = now;
                             *accumulated += step;
                             if (*accumulated >= 50.0f) {
                                 RewardServices::PlaySound(wheelView->soundSpin, Engine::Random::Shared().Range(0.5f, 1.0f));
                                 *accumulated = 0;
                             }
                         });
    }
    // The wheel starts startRotation clockwise and turns r further plus whole turns, so their sum
    // names the sector: 200 + 210 = 410 is 50 degrees, slice 0, sector 6.
    sector_ = tutorial ? GachaPrizes::TutorialSector(prizeIndex) : GachaPrizes::SectorAt(r + startRotation);
    const GachaPrize prize = GachaPrizes::WheelPrize(sector_, RewardServices::Tunable("free_prize", "prize_type", 0));
    coins = prize.coins;
    hints = prize.hints;

    while (spinTween_.isActive() && !spinTween_.isComplete()) co_await Engine::Wait::NextFrame();

    const Engine::Vec2 from = wheel ? wheel->transform()->position() : Engine::Vec2{};
    RewardServices::PayHints(hints, "spin", from, "gacha");
    if (coins > 0) {
        // coins now holds the paid amount, so a doubling video pays this figure again without
        // applying the multiplier twice.
        coins = GachaPrizes::ScaledCoins(coins, Wallet::CoinMultiplier());
        RewardServices::PayCoins(coins, "spin", from, "gacha");
    }
    if (RewardServices::HasStore()) {
        SecurePrefs::SetBool("free_prize_tutorial", true);
        if (!dayKey_.empty()) SecurePrefs::SetLong(dayKey_, day_);
    }
    paid_ = true;
    RewardServices::SaveProgress();
    input_.Release();

    co_await Engine::Wait::For(1.5f);
    ShowGrowing(isDoubleUp ? buttonDoubleUp : buttonSpinAgain);
    co_await Engine::Wait::For(1.0f);
    ShowGrowing(buttonSkip);
    isSpinning = false;
}

void GachaController::SpinAgain() {
    if (!paid_ || closed_) return;
    Count("tracker_spinwheel_again_push");
    VideoRequest request{RewardServices::CurrentMainLevelID(), "spin_again", coins > 0 ? "coin" : "hint", coins > 0 ? coins : hints,
                         "spin_again", "gacha", isDoubleUp ? "gacha_double_up" : "spin_again", RewardServices::CurrentMainLevel()};
    Engine::WeakRef<GachaController> self(this);
    RewardedVideo::ShowWithRecord(request, [self]() -> std::optional<Qel::AdProduct> {
        // The video may end after the wheel has gone, hence the weak reference; a wheel closed
        // meanwhile pays nothing.
        GachaController* wheelView = self.get();
        if (!wheelView || wheelView->closed_) return std::nullopt;
        HideAtZero(wheelView->buttonDoubleUp);
        if (!wheelView->isDoubleUp) {
            Count("tracker_spinwheel_again_watch");
            FreePrize::NewGacha();
            return std::nullopt;
        }
        const Engine::Vec2 from = wheelView->wheel ? wheelView->wheel->transform()->position() : Engine::Vec2{};
        RewardServices::PayHints(wheelView->hints, "spin", from, "gacha");
        RewardServices::PayCoins(wheelView->coins, "spin", from, "gacha");
        RewardServices::SaveProgress();
        // One doubling per wheel: from here on the same handler takes the new-go branch.
        wheelView->isDoubleUp = false;
        ShowGrowing(wheelView->buttonSpinAgain);
        Count("tracker_spinwheel_again_watch");
        Qel::AdProduct record{"gacha_double_up", {}, {}};
        if (wheelView->hints > 0) record.items.push_back({"hint", "booster", wheelView->hints});
        if (wheelView->coins > 0) record.virtualCurrencies.push_back({"coin", "coin", wheelView->coins});
        return record;
    });
}

void GachaController::Skip() {
    if (closed_) return;
    closed_ = true;
    RewardServices::CloseScene(kSceneName);
}

void GachaController::Update() {
    // isSpinning starts out true, so the back key does nothing before the first spin either.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !isSpinning) Skip();
}

void GachaController::OnDestroy() {
    // A wheel taken away mid-spin must not leave the game's input blocked.
    input_.Release();
    // A newer wheel may have put itself in latest_ already, and that entry must stay.
    if (latest_.raw() == this) latest_ = nullptr;
}

}  // namespace Water::Rewards
