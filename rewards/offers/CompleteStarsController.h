#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class CanvasGroup;
}
}  // namespace Engine

namespace Water::Rewards {

// The popup "CompleteStars": after a two-star result it offers the third star for a rewarded video.
// It answers its opener once, with whether the video paid, and unloads itself.
class CompleteStarsController : public Dorvel::SceneSingleton<CompleteStarsController> {
public:
    static constexpr const char* kSceneName = "CompleteStars";

    void SetCallback(std::function<void(bool watched)> callback) { callback_ = std::move(callback); }
    void WatchVideo();
    // The skip button and the back key: answers the opener and closes; only the first call acts.
    void Back();
    bool watched() const { return watched_; }
    bool closed() const { return closed_; }

    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::GameObject* star1 = nullptr;
    Engine::GameObject* star2 = nullptr;
    Engine::GameObject* star3 = nullptr;
    Engine::GameObject* titleText = nullptr;
    Engine::GameObject* buttonWatchVideo = nullptr;
    Engine::GameObject* buttonSkip = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Task Intro();
    std::function<void(bool)> callback_;
    bool watched_ = false;
    bool closed_ = false;
};

}  // namespace Water::Rewards
