/*
 * Runs the daily reward popup from the claim button to the closing of its scene. UpdateUI asks the
 * ladder whether today's step is open and shows either the claim label or the countdown, and Claim
 * reads that label back to decide. A coin step is paid at once; a gift step goes through
 * GiftIntro, ClaimGift and the Reveal coroutine, then ends on the skin panel or the coin panel.
 * The flags revealing_, giftOpened_ and closed_ keep late or repeated clicks from running a stage
 * twice.
 */
#include "rewards/daily/DailyRewardController.h"

#include <algorithm>
#include <cstdio>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/ui/ClickWiring.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/WindowPunch.h"
#include "rewards/common/RewardServices.h"
#include "rewards/daily/DailyRewardLadder.h"
#include "rewards/day/DayService.h"

namespace Water::Rewards {

namespace {
using Engine::GameObject;

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(Engine::Component* c, bool active) { SetActive(c ? c->gameObject() : nullptr, active); }
// Also false when the object itself is active but a parent is hidden.
bool IsShown(const GameObject* go) { return go && go->activeInHierarchy(); }
bool IsShown(Engine::Component* c) { return c && IsShown(c->gameObject()); }

void PunchOpen(GameObject* window) {
    Dorvel::PunchWindow(window);
}

// Starts at scale 0 and overshoots 1 slightly before settling, which is the nature of the OutBack
// ease.
void GrowFromZero(GameObject* go, float seconds) {
    if (!go) return;
    go->transform()->SetLocalScale({0, 0});
    Engine::Tweens::Scale(go->transform(), 1.0f, seconds).SetEase(Engine::Ease::OutBack);
}

std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one at i
        // = 1 (6 left) and i = 4 (3 left), giving 1,234,567. The test on i stops 100 from becoming
        // ",100".
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

// Tests the callable before calling it; the service it returns may itself be null, so callers
// check the result.
const DayService* Day() { return DayService::current ? DayService::current() : nullptr; }
}  // namespace

void DailyRewardController::Describe(Engine::TypeBuilder& t) {
    using C = DailyRewardController;
    t.Field("window", &C::window).Field("panelDailyReward", &C::panelDailyReward).Field("days", &C::days);
    t.Field("buttonClaim", &C::buttonClaim).Field("buttonClaimText", &C::buttonClaimText);
    t.Field("buttonClaimTimerText", &C::buttonClaimTimerText).Field("buttonClose", &C::buttonClose);
    t.Field("panelGift", &C::panelGift).Field("panelGiftGift", &C::panelGiftGift).Field("panelGiftLight", &C::panelGiftLight);
    t.Field("panelGiftButtonClaim", &C::panelGiftButtonClaim).Field("panelRewardSkin", &C::panelRewardSkin);
    t.Field("panelRewardSkinWindow", &C::panelRewardSkinWindow);
    t.Field("panelRewardSkinItemGlassParent", &C::panelRewardSkinItemGlassParent);
    t.Field("panelRewardSkinItemGlass", &C::panelRewardSkinItemGlass).Field("panelRewardSkinItemFace", &C::panelRewardSkinItemFace);
    t.Field("panelRewardSkinItemPlusWater", &C::panelRewardSkinItemPlusWater);
    t.Field("panelRewardSkinItemWater", &C::panelRewardSkinItemWater);
    t.Field("panelRewardSkinItemPlusPencil", &C::panelRewardSkinItemPlusPencil);
    t.Field("panelRewardSkinItemPencil", &C::panelRewardSkinItemPencil);
    t.Field("panelRewardSkinButtonUse", &C::panelRewardSkinButtonUse).Field("panelRewardCoins", &C::panelRewardCoins);
    t.Field("panelRewardCoinsWindow", &C::panelRewardCoinsWindow).Field("panelRewardCoinsText", &C::panelRewardCoinsText);
    t.Field("panelRewardCoinsButtonClose", &C::panelRewardCoinsButtonClose).Field("sfxReward", &C::sfxReward);
}

// Both reward panels end in Close: the coin panel directly, the skin panel through UseGift, which
// equips first.
void DailyRewardController::Awake() {
    SceneSingleton::Awake();
    const Dorvel::ClickWiring wire(this);
    wire(buttonClaim, &DailyRewardController::Claim);
    wire(buttonClose, &DailyRewardController::Close);
    wire(panelGiftButtonClaim, &DailyRewardController::ClaimGift);
    wire(panelRewardSkinButtonUse, &DailyRewardController::UseGift);
    wire(panelRewardCoinsButtonClose, &DailyRewardController::Close);
}

void DailyRewardController::Start() {
    SetActive(panelGift, false);
    SetActive(panelRewardSkin, false);
    SetActive(panelRewardCoins, false);
    PunchOpen(window);
    UpdateUI();
}

std::int64_t DailyRewardController::ServerDay() {
    const DayService* day = Day();
    // Day 0 stands for a missing service. IsClaimable needs a stored day below the server day, so
    // with a stored day of 0 or more the countdown label shows.
    return day ? day->SubscriptionRedeemDayIndex() : 0;
}

std::int64_t DailyRewardController::SecondsToNextDay() {
    const DayService* day = Day();
    if (!day) return 0;
    // The service's duration is divided by 10,000,000 to get seconds and the fraction is cut:
    // 25,000,000 gives 2. A duration already past reads 0.
    return std::max<std::int64_t>(0, day->SubscriptionNextRedeemDuration() / 10'000'000);
}

std::string DailyRewardController::CountdownText(std::int64_t s) {
    s = std::max<std::int64_t>(0, s);
    char text[48];
    // 90061 seconds print as 25:01:01: 25 full hours, then 61 seconds left over, split into 1
    // minute and 1 second.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
    return text;
}

// Must run after every change to the ladder, because Claim takes the visible countdown label as
// the sign that nothing can be claimed.
void DailyRewardController::UpdateUI() {
    const bool claimable = RewardServices::HasStore() && DailyRewardLadder::IsClaimable(ServerDay());
    SetActive(buttonClaimText, claimable);
    SetActive(buttonClaimTimerText, !claimable);
    const std::int32_t step = RewardServices::HasStore() ? DailyRewardLadder::CurrentStep() : 0;
    // The step counts the tiles already paid: at step 2, tiles 0 and 1 are grey. When the ladder
    // wraps to step 0, all tiles turn white again.
    for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i]) days[i]->SetColor(static_cast<std::int32_t>(i) < step ? Engine::Color{0.3f, 0.3f, 0.3f, 1} : Engine::Color::White());
}

void DailyRewardController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // Covers a popup destroyed while Reveal still holds the input; after a finished reveal this
    // does nothing.
    input_.Release();
}

void DailyRewardController::Update() {
    if (IsShown(buttonClaimTimerText)) buttonClaimTimerText->SetText(CountdownText(SecondsToNextDay()));
    // Escape is ignored while the box spins, so the popup cannot be closed that way before the
    // reward panel is up.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && !revealing_) Close();
}

void DailyRewardController::Claim() {
    if (closed_ || revealing_) return;
    // The label's visibility is the state here, not the ladder. A tap during the countdown gets a
    // message and pays nothing.
    if (IsShown(buttonClaimTimerText)) {
        using Dorvel::Localization;
        if (PopupAlert* box = PopupAlert::Create(Localization::GetText("whoops"), Localization::GetText("vip_not_ready"))) {
            box->AddAction(Localization::GetText("ok"), [] {});
            box->Show();
        }
        return;
    }
    const std::int32_t step = DailyRewardLadder::CurrentStep();
    // A step with no coin amount is a gift step and falls through to the box.
    if (auto coins = DailyRewardLadder::CoinsOfStep(step)) {
        RewardServices::PayCoins(*coins, "daily_reward", Engine::Input::mousePosition(), "daily_reward");
        // The step is completed right after the payment and before the save, so the save comes
        // once both are recorded. UpdateUI then swaps in the countdown, and the next tap ends in
        // the message above.
        DailyRewardLadder::CompleteStep(ServerDay());
        RewardServices::SaveProgress();
        UpdateUI();
        return;
    }
    // A gift step is paid when its box opens (ClaimGift).
    GiftIntro();
    SetActive(panelDailyReward, false);
}

// Brings up the closed box without paying or completing anything. The box grows in 0.5 s and the
// light in 2 s, while the claim button stays hidden until 0.75 s, after the box has reached full
// size.
void DailyRewardController::GiftIntro() {
    SetActive(panelGiftButtonClaim, false);
    SetActive(panelGift, true);
    if (panelGiftGift) {
        panelGiftGift->transform()->SetLocalScale({0, 0});
        Engine::Tweens::Scale(panelGiftGift->transform(), 1.0f, 0.5f).SetEase(Engine::Ease::OutBack);
    }
    if (panelGiftLight) {
        panelGiftLight->transform()->SetLocalScale({0, 0});
        Engine::Tweens::Scale(panelGiftLight->transform(), 1.0f, 2.0f).SetEase(Engine::Ease::OutBack);
    }
    // The delay can outlast the popup, so it holds a weak reference and checks it before touching
    // any member.
    Engine::WeakRef<DailyRewardController> self(this);
    Engine::Tweens::Delay(0.75f, [self] {
        DailyRewardController* popup = self.get();
        // Once the box has been opened the late callback must not bring its button back.
        if (!popup || popup->giftOpened_) return;
        SetActive(popup->panelGiftButtonClaim, true);
        if (popup->panelGiftButtonClaim) GrowFromZero(popup->panelGiftButtonClaim->gameObject(), 0.2f);
    });
}

void DailyRewardController::ClaimGift() {
    // giftOpened_ is never cleared, so one popup opens at most one box, even if the button is
    // tapped twice.
    if (closed_ || giftOpened_ || !IsShown(panelGift)) return;
    giftOpened_ = true;
    revealing_ = true;
    // Paid the moment the box opens: quitting during the reveal keeps the skin and the step.
    std::optional<Cosmetics::SpecialReward> gift;
    if (RewardServices::HasStore()) {
        gift = DailyRewardLadder::DrawGift(Engine::Random::Shared());
        // With no skin left to win, the fixed coin amount is paid instead and granted_ stays
        // empty, which is how Reveal knows to show the coin panel. A drawn gift names at least one
        // skin, so granted_ is then never empty.
        if (gift) {
            DailyRewardLadder::GrantGift(*gift);
            for (const std::string* id : {&gift->glass, &gift->water, &gift->pencil})
                if (!id->empty()) granted_.push_back(*id);
        } else {
            RewardServices::PayCoins(DailyRewardLadder::kGiftFallbackCoins, "daily_reward", Engine::Input::mousePosition(),
                                     "daily_reward");
        }
        DailyRewardLadder::CompleteStep(ServerDay());
        RewardServices::SaveProgress();
    }
    // The ids are copied to members because Reveal and UseGift need them after this local gift is
    // gone.
    if (gift) {
        glassId_ = gift->glass;
        waterId_ = gift->water;
        pencilId_ = gift->pencil;
    }
    StartCoroutine(Reveal());
}

// Spins and shrinks the box for half a second with input blocked, then shows the reward that
// ClaimGift has already paid. It only presents the result, so nothing is lost if it does not
// finish.
Engine::Task DailyRewardController::Reveal() {
    input_.Block();
    const float duration = 0.5f;
    float remaining = duration, speed = 0;
    while (remaining > 0) {
        const float dt = Engine::Time::deltaTime();
        if (panelGiftGift) {
            Engine::Transform* t = panelGiftGift->transform();
            t->SetLocalRotation(t->localRotation() + speed * dt);
            // Scale falls in a straight line from 1 towards 0.1: with 0.25 s left it is 0.1 + 0.9
            // * 0.5 = 0.55.
            const float s = 0.1f + 0.9f * std::max(0.0f, remaining) / duration;
            t->SetLocalScale({s, s});
        }
        remaining -= dt;
        // Speed grows with time, so the spin starts from rest and is fastest just before the box
        // disappears.
        speed += 3000 * dt;
        co_await Engine::Wait::NextFrame();
    }
    RewardServices::PlaySound(sfxReward);
    // Input and revealing_ are given back before the reward panel opens, or its buttons and Escape
    // would stay blocked.
    input_.Release();
    revealing_ = false;
    SetActive(panelGift, false);
    UpdateUI();
    if (granted_.empty()) {
        SetActive(panelRewardCoins, true);
        PunchOpen(panelRewardCoinsWindow);
        if (panelRewardCoinsText) panelRewardCoinsText->SetText(Grouped(DailyRewardLadder::kGiftFallbackCoins));
        co_return;
    }
    ShowSkinPanel(glassId_, waterId_, pencilId_);
    // The use button stays hidden while the window opens and grows in 0.25 s later.
    SetActive(panelRewardSkinButtonUse, false);
    SetActive(panelRewardSkin, true);
    PunchOpen(panelRewardSkinWindow);
    co_await Engine::Wait::For(0.25f);
    SetActive(panelRewardSkinButtonUse, true);
    if (panelRewardSkinButtonUse) GrowFromZero(panelRewardSkinButtonUse->gameObject(), 0.2f);
}

// Follows the same visibility rules as SkinRewardPanel::Show but on this class's own fields, and
// leaves the pencil's scale alone. A change to one does not reach the other.
void DailyRewardController::ShowSkinPanel(const std::string& glass, const std::string& water, const std::string& pencil) {
    // An id the catalogue does not know counts as absent, which protects the Get calls further
    // down.
    const bool hasGlass = !glass.empty() && Cosmetics::Find(Cosmetics::Type::Glass, glass);
    const bool hasWater = !water.empty() && Cosmetics::Find(Cosmetics::Type::Water, water);
    const bool hasPencil = !pencil.empty() && Cosmetics::Find(Cosmetics::Type::Pencil, pencil);
    SetActive(panelRewardSkinItemGlassParent, hasGlass);
    SetActive(panelRewardSkinItemPlusWater, hasGlass && hasWater);
    SetActive(panelRewardSkinItemWater, hasWater);
    SetActive(panelRewardSkinItemPlusPencil, hasPencil && (hasGlass || hasWater));
    SetActive(panelRewardSkinItemPencil, hasPencil);
    if (hasGlass) {
        const CosmeticGlass& g = Cosmetics::GetGlass(glass);
        if (panelRewardSkinItemGlass) {
            panelRewardSkinItemGlass->SetSprite(g.LoadGlassSprite());
            panelRewardSkinItemGlass->SetColor(g.color);
        }
        if (panelRewardSkinItemFace) {
            panelRewardSkinItemFace->SetSprite(g.LoadFaceJolvySprite());
            panelRewardSkinItemFace->SetColor(Engine::Color::White());
        }
    }
    if (hasWater && panelRewardSkinItemWater) panelRewardSkinItemWater->SetColor(Cosmetics::GetWater(water).color);
    if (hasPencil && panelRewardSkinItemPencil) {
        panelRewardSkinItemPencil->SetSprite(Cosmetics::GetPencil(pencil).LoadSprite());
        panelRewardSkinItemPencil->SetColor(Engine::Color::White());
    }
}

void DailyRewardController::UseGift() {
    if (closed_) return;
    // Works from the three separate ids rather than granted_, since that list does not tell which
    // type an id belongs to.
    if (!glassId_.empty() && Cosmetics::HasItem(Cosmetics::Type::Glass, glassId_)) Cosmetics::UseItem(Cosmetics::Type::Glass, glassId_);
    if (!waterId_.empty() && Cosmetics::HasItem(Cosmetics::Type::Water, waterId_)) Cosmetics::UseItem(Cosmetics::Type::Water, waterId_);
    if (!pencilId_.empty() && Cosmetics::HasItem(Cosmetics::Type::Pencil, pencilId_))
        Cosmetics::UseItem(Cosmetics::Type::Pencil, pencilId_);
    // Runs after the skins are equipped so the home screen picks up the new ones. The hook may be
    // unset, and calling an empty std::function throws.
    if (RewardServices::updateHomeObjects) RewardServices::updateHomeObjects();
    Close();
}

void DailyRewardController::Close() {
    if (closed_) return;
    // Set before the scene is asked to unload, so further clicks during the asynchronous unload
    // are ignored.
    closed_ = true;
    RewardServices::CloseScene(kSceneName);
}

}  // namespace Water::Rewards
