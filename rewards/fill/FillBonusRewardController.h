#pragma once
#include <functional>
#include <string>

#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// The popup "FillBonusReward": shows the water skin a full bottle has just won, tinted in its colour,
// and equips it on request. The opener sets `id` and `callback` before loading the scene; both are
// cleared when the popup goes.
class FillBonusRewardController : public Dorvel::SceneSingleton<FillBonusRewardController> {
public:
    static constexpr const char* kSceneName = "FillBonusReward";

    static inline std::string id;                     // the won water skin
    static inline std::function<void()> callback;     // runs once when the popup closes

    // The use button: equips the water (when there is one) and closes.
    void Use();
    // The close button and the back key: answers the opener and unloads the popup; only the first call acts.
    void Close();
    bool closed() const { return closed_; }

    Engine::GameObject* window = nullptr;
    Engine::UI::Image* water = nullptr;
    Engine::UI::Button* buttonUse = nullptr;
    Engine::UI::Button* buttonClose = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool closed_ = false;
};

}  // namespace Water::Rewards
