/*
 * Runs the chest screen as a loop of intro, opening and reveal. Intro offers the claim button the
 * first time and a video opening the next, and openCounter tells CloseReward whether to run the
 * intro again or end the screen. Both claim methods lead to Opening, which plays the animation,
 * clears the stored keys, then draws, grants and saves a reward before it is revealed. The flag
 * opening_ refuses clicks and closing until the reward is in place, and closed_ makes the exit
 * final.
 */
#include "rewards/chest/UnlockChestController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ClickWiring.h"
#include "foundation/ui/PopupAlert.h"
#include "engine/ui/Text.h"
#include "foundation/ui/Extensions.h"
#include "foundation/ui/WindowPunch.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "rewards/chest/KeyStore.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

namespace {
using Engine::GameObject;

constexpr const char* kRewardName = "unlock_chest";

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(Engine::Component* c, bool active) { SetActive(c ? c->gameObject() : nullptr, active); }
bool IsShown(const GameObject* go) { return go && go->activeInHierarchy(); }
bool IsShown(const Engine::Component* c) { return c && IsShown(c->gameObject()); }
GameObject* ObjectOf(Engine::Component* c) { return c ? c->gameObject() : nullptr; }

// Scale from 0 up to the scale it has now.
void PopIn(GameObject* go, float seconds) {
    if (!go) return;
    // The present scale becomes the target, so an object left at 0 would stay invisible. Callers
    // whose object may have been shrunk must restore its scale first.
    const Engine::Vec2 to = go->transform()->localScale();
    go->transform()->SetLocalScale({0, 0});
    Engine::Tweens::Scale(go->transform(), to, seconds).SetEase(Engine::Ease::OutBack);
}

void Punch(GameObject* window) {
    Dorvel::PunchWindow(window);
}

}  // namespace

void UnlockChestController::Describe(Engine::TypeBuilder& t) {
    using C = UnlockChestController;
    t.Field("panelChest", &C::panelChest).Field("chest", &C::chest).Field("chestTop", &C::chestTop);
    t.Field("chestLight", &C::chestLight).Field("keys", &C::keys).Field("keyParticles", &C::keyParticles);
    t.Field("buttonClaim", &C::buttonClaim).Field("buttonFree", &C::buttonFree).Field("buttonSkip", &C::buttonSkip);
    t.Field("textAsk", &C::textAsk).Field("keyCollected", &C::keyCollected).Field("keyEmpty", &C::keyEmpty);
    t.Field("panelRewardSkin", &C::panelRewardSkin).Field("panelRewardSkinWindow", &C::panelRewardSkinWindow);
    SkinRewardPanel::Describe(t, &C::panelRewardSkinItems);
    t.Field("panelRewardSkinButtonUse", &C::panelRewardSkinButtonUse).Field("panelRewardCoins", &C::panelRewardCoins);
    t.Field("panelRewardCoinsWindow", &C::panelRewardCoinsWindow).Field("panelRewardCoinsText", &C::panelRewardCoinsText);
    t.Field("panelRewardCoinsButtonClose", &C::panelRewardCoinsButtonClose).Field("sfxReward", &C::sfxReward);
}

void UnlockChestController::Awake() {
    SceneSingleton::Awake();
    const Dorvel::ClickWiring wire(this);
    wire(buttonClaim, &UnlockChestController::ClaimChest);
    wire(buttonFree, &UnlockChestController::ClaimChestRV);
    wire(buttonSkip, &UnlockChestController::Close);
    wire(panelRewardSkinButtonUse, &UnlockChestController::UseGift);
    wire(panelRewardCoinsButtonClose, &UnlockChestController::CloseReward);
    SetActive(panelRewardSkin, false);
    SetActive(panelRewardCoins, false);
}

void UnlockChestController::Start() { StartIntro(); }

void UnlockChestController::Update() {
    // Back: the way out the screen shows now (Skip, or the continue of a reveal).
    // A message box over the screen takes the key itself.
    if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape) || closed_ || input_.held() || PopupAlert::IsVisible()) return;
    // The button is tested rather than the panel, so Escape does nothing until the use button has
    // appeared. Escape then equips the gift, just as the button does.
    if (IsShown(panelRewardSkinButtonUse)) UseGift();
    else if (IsShown(panelRewardCoins)) CloseReward();
    else if (IsShown(buttonSkip)) Close();
}

void UnlockChestController::OnDestroy() {
    // The screen can be destroyed in the middle of Opening, before it releases the input block
    // itself.
    input_.Release();
    SceneSingleton::OnDestroy();
}

void UnlockChestController::StartIntro() { intro_ = StartCoroutine(Intro()); }

Engine::Task UnlockChestController::Intro() {
    SetActive(panelChest, true);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i]) continue;
        keys[i]->transform()->SetLocalScale({0, 0});
        // A second intro needs this, since EmptyKeys left the slots with the empty sprite.
        keys[i]->SetSprite(Engine::Sprite::Load(keyCollected));
        if (i < keyParticles.size()) SetActive(keyParticles[i], true);
    }
    for (Engine::Component* c : {static_cast<Engine::Component*>(buttonClaim), static_cast<Engine::Component*>(buttonFree),
                                 static_cast<Engine::Component*>(buttonSkip)})
        SetActive(c, false);
    SetActive(textAsk, false);
    // The question belongs to the repeat offer, so it stays hidden while openCounter is 0.
    if (openCounter > 0) {
        SetActive(textAsk, true);
        PopIn(textAsk, 0.2f);
    }
    if (chestTop)
        if (auto* lid = chestTop->GetComponent<Engine::UI::RectTransform>()) lid->SetPivot({0.5f, 0.5f});
    if (chest) {
        // Opening leaves the chest shrunk, and PopIn would take that small size as its target.
        chest->transform()->SetLocalScale({1, 1});
        PopIn(chest, 0.5f);
    }
    if (chestLight) {
        chestLight->transform()->SetLocalScale({1, 1});
        PopIn(chestLight, 2.0f);
    }
    co_await Engine::Wait::For(0.75f);
    for (Engine::UI::Image* key : keys) {
        if (!key) continue;
        Engine::Tweens::Scale(key->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
        co_await Engine::Wait::For(0.1f);
    }
    co_await Engine::Wait::For(0.1f);
    // At 0 the claim button appears and the counter becomes 1, so closing the reveal brings the
    // intro back. At 1 the free button appears and the counter becomes 2, so closing the next
    // reveal ends the screen.
    if (openCounter == 0) {
        SetActive(buttonClaim, true);
        PopIn(ObjectOf(buttonClaim), 0.2f);
        openCounter = 1;
        co_return;
    }
    SetActive(buttonFree, true);
    PopIn(ObjectOf(buttonFree), 0.2f);
    // Counted now, not after the wait below: a video opening that ends before Skip appears must
    // still end the screen.
    ++openCounter;
    co_await Engine::Wait::For(1.5f);
    // The video may have been watched during the wait. Skip must then not appear over the opening
    // or its reveal.
    if (opening_ || IsShown(panelRewardSkin) || IsShown(panelRewardCoins)) co_return;
    SetActive(buttonSkip, true);
    PopIn(ObjectOf(buttonSkip), 0.2f);
}

void UnlockChestController::EmptyKeys() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i < keyParticles.size()) SetActive(keyParticles[i], false);
        if (keys[i]) keys[i]->SetSprite(Engine::Sprite::Load(keyEmpty));
    }
}

void UnlockChestController::ClaimChest() {
    if (opening_ || closed_ || !IsShown(buttonClaim)) return;
    // Once hidden, the button fails the IsShown test above, so a repeated click cannot start a
    // second opening.
    SetActive(buttonClaim, false);
    EmptyKeys();
    StartCoroutine(Opening());
}

void UnlockChestController::ClaimChestRV() {
    if (opening_ || closed_ || !IsShown(buttonFree)) return;
    // Only Free goes while the video is asked for: a video that is refused, unavailable or abandoned
    // answers nothing, and Skip stays the way out.
    SetActive(buttonFree, false);
    VideoRequest r;
    r.reason = r.source = r.placement1 = r.placement2 = "unlock_chest_again";
    r.level = RewardServices::CurrentMainLevel();
    // The video may answer after this screen is gone, so the callback holds a weak reference and
    // gives up when it is empty, closed or already opening.
    Engine::WeakRef<UnlockChestController> self(this);
    RewardedVideo::Show(r, [self] {
        UnlockChestController* screen = self.get();
        if (!screen || screen->closed_ || screen->opening_) return;
        // The opening now decides how the screen ends, so the other way out is removed.
        SetActive(screen->buttonSkip, false);
        screen->EmptyKeys();
        screen->StartCoroutine(screen->Opening());
    });
    // Unavailable right now: Free comes back (greyed by its video check) beside Skip.
    if (!RewardedVideo::IsAvailable() && !opening_ && !closed_) {
        SetActive(buttonFree, true);
        SetActive(buttonSkip, true);
    }
}

Engine::Task UnlockChestController::Opening() {
    opening_ = true;
    // Input stays blocked until the chest has vanished; Update also ignores Escape while the block
    // is held.
    input_.Block();
    if (chestTop)
        if (auto* lid = chestTop->GetComponent<Engine::UI::RectTransform>())
            Engine::Tweens::To(lid, [lid] { return lid->pivot().y; }, [lid](float y) { lid->SetPivot({0.5f, y}); }, 0.2f, 0.5f)
                .SetEase(Engine::Ease::OutBack);
    // Longer than the half-second lid tween, so the lid has settled before the chest starts to
    // shrink.
    co_await Engine::Wait::For(0.7f);
    float t = 0.2f;
    while (t > 0) {
        if (chest) {
            // Shrinks evenly from full size toward a tenth: t = 0.2 gives 1, t = 0.1 gives 0.55,
            // and values near 0 give about 0.1.
            const float s = 0.1f + 0.9f * t / 0.2f;
            chest->transform()->SetLocalScale({s, s});
        }
        co_await Engine::Wait::NextFrame();
        t -= Engine::Time::deltaTime();
    }
    RewardServices::PlaySound(sfxReward);
    input_.Release();
    SetActive(panelChest, false);
    // The keys are spent here and not at the click. No wait lies between this line and the save
    // below, so the cleared count and the reward go together.
    KeyStore::Clear();
    ++openings_;

    gift_ = SkinRewardPanel::Draw(Cosmetics::allChestRewards(), Engine::Random::Shared());
    // With no skin to give, the fixed coin amount is paid instead. gift_ stays empty, so UseGift
    // does nothing on this path.
    if (!gift_) {
        SetActive(panelRewardCoins, true);
        Punch(panelRewardCoinsWindow);
        if (panelRewardCoinsText) panelRewardCoinsText->SetText(Dorvel::Extensions::Format(kFallbackCoins));
        RewardServices::PayCoins(kFallbackCoins, kRewardName, Engine::Input::mousePosition(), kRewardName);
        Qel::PublisherAnalytics::RefreshPlayerData();
        RewardServices::SaveProgress();
        opening_ = false;
        co_return;
    }
    // Granted and saved before the panel shows, so owning the gift does not depend on the player
    // pressing the button.
    SkinRewardPanel::Grant(*gift_, kRewardName);
    RewardServices::SaveProgress();
    panelRewardSkinItems.Show(*gift_);
    SetActive(panelRewardSkinButtonUse, false);
    SetActive(panelRewardSkin, true);
    Punch(panelRewardSkinWindow);
    // Must drop before the button appears, because CloseReward refuses while opening_ is set and
    // UseGift relies on it to leave.
    opening_ = false;
    co_await Engine::Wait::For(0.25f);
    SetActive(panelRewardSkinButtonUse, true);
    PopIn(ObjectOf(panelRewardSkinButtonUse), 0.2f);
}

void UnlockChestController::UseGift() {
    if (closed_ || !gift_) return;
    SkinRewardPanel::Equip(*gift_);
    // Called after Equip, so the home objects are refreshed with the new choice already made.
    if (RewardServices::updateHomeObjects) RewardServices::updateHomeObjects();
    CloseReward();
}

void UnlockChestController::CloseReward() {
    if (closed_ || opening_) return;
    // The counter was raised when the offer appeared: 1 after the claim offer leads to another
    // intro, 2 after the free offer closes the screen.
    if (openCounter > 1) {
        Close();
        return;
    }
    SetActive(panelRewardCoins, false);
    SetActive(panelRewardSkin, false);
    StartIntro();
}

void UnlockChestController::Close() {
    if (closed_ || opening_) return;
    // Set before the scene closes, so later clicks and a late video answer are ignored.
    closed_ = true;
    RewardServices::CloseScene(kSceneName);
}

}  // namespace Water::Rewards
