/*
 * Shows a popup that offers a star for a video and tells a callback whether the video was watched.
 * Intro reveals the parts in turn, WatchVideo requests the video, and the video's callback sets
 * watched_ before calling Back. The skip button and the back key call Back too, so the answer and
 * the unloading have one path, and closed_ lets it run once.
 */
#include "rewards/offers/CompleteStarsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/GameController.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

namespace {
void Count(const char* key) {
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong(key, 1);
}
}  // namespace

void CompleteStarsController::Describe(Engine::TypeBuilder& t) {
    using C = CompleteStarsController;
    t.Field("canvasGroup", &C::canvasGroup).Field("star1", &C::star1).Field("star2", &C::star2).Field("star3", &C::star3);
    t.Field("titleText", &C::titleText).Field("buttonWatchVideo", &C::buttonWatchVideo).Field("buttonSkip", &C::buttonSkip);
}

void CompleteStarsController::Awake() {
    SceneSingleton::Awake();
    // The fields are game objects, so each Button is looked up; an object without one gets no
    // listener.
    for (auto [go, handler] : {std::pair{buttonWatchVideo, &CompleteStarsController::WatchVideo},
                               std::pair{buttonSkip, &CompleteStarsController::Back}})
        if (auto* b = go ? go->GetComponent<Engine::UI::Button>() : nullptr)
            b->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
}

void CompleteStarsController::Start() { StartCoroutine(Intro()); }

Engine::Task CompleteStarsController::Intro() {
    for (Engine::GameObject* go : {star1, star2, star3, titleText, buttonWatchVideo, buttonSkip})
        if (go) go->transform()->SetLocalScale({0, 0});
    Count("tracker_collect_star_icon");
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        Engine::Tweens::Fade(canvasGroup, 1, 0.2f);
        // The stars start at alpha 0.9 rather than at the end of the fade; a canvas group that has
        // gone ends the wait too.
        Engine::WaitHandle shown = Engine::Wait::Until([this] { return !canvasGroup || canvasGroup->alpha >= 0.9f; });
        co_await shown;
    }
    // Each number is the wait after that part starts growing: the stars start at 0, 0.05 and 0.1
    // seconds, the title at 0.2, the video button at 0.3 and the skip button at 1.55.
    const std::pair<Engine::GameObject*, float> steps[] = {{star1, 0.05f}, {star2, 0.05f}, {star3, 0.1f},
                                                           {titleText, 0.1f}, {buttonWatchVideo, 1.25f}, {buttonSkip, 0}};
    for (auto [go, wait] : steps) {
        if (go) Engine::Tweens::Scale(go->transform(), 1.0f, 0.33f).SetEase(Engine::Ease::OutBack);
        if (wait > 0) co_await Engine::Wait::For(wait);
    }
}

void CompleteStarsController::WatchVideo() {
    if (closed_) return;
    Count("tracker_collect_star_push");
    GameController* game = GameController::Instance();
    VideoRequest request{game ? game->CurrentLevelID() : "", "complete_star", "star", 1, "complete_star",
                         "complete_stars", "complete_stars", game ? game->CurrentLevel() : 0};
    Engine::WeakRef<CompleteStarsController> self(this);
    RewardedVideo::Show(request, [self] {
        CompleteStarsController* popup = self.get();
        if (!popup || popup->closed_) return;
        Count("tracker_collect_star_watch");
        popup->watched_ = true;
        popup->Back();
    });
}

void CompleteStarsController::Back() {
    if (closed_) return;
    closed_ = true;
    // closed_ is set and the callback moved out before the call, so if the callback calls Back
    // again, that call returns at once. It runs before the unload is requested.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(watched_);
    Engine::SceneManager::UnloadSceneAsync(kSceneName);
}

void CompleteStarsController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Back();
}

}  // namespace Water::Rewards
