#pragma once
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water {

// The answer-preview popup of the scene "PreviewAnswer", offered after a two-star result: "show me"
// answers the opener true (it then shows the level's answer), Skip answers false. It answers once and
// unloads itself.
class PreviewAnswerController : public Dorvel::SceneSingleton<PreviewAnswerController> {
public:
    static constexpr const char* kSceneName = "PreviewAnswer";

    Engine::GameObject* content = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;
    Engine::UI::Button* buttonShowMe = nullptr;
    float skipDelay = 0.5f;  // seconds before the skip button shows

    void SetCallback(std::function<void(bool)> callback) { callback_ = std::move(callback); }
    void Skip() { Answer(false); }
    void ShowMe() { Answer(true); }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task Opening();
    void Answer(bool showAnswer);
    std::function<void(bool)> callback_;
    bool answered_ = false;
};

}  // namespace Water
