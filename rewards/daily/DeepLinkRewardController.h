#pragma once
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

// The popup "DeepLinkReward": shows the skin set an in-app message granted (glass with its face, water,
// pencil) and equips all four on request. The opener sets the ids before loading the scene; they are
// cleared when the popup goes.
class DeepLinkRewardController : public Dorvel::SceneSingleton<DeepLinkRewardController> {
public:
    static constexpr const char* kSceneName = "DeepLinkReward";

    static inline std::string waterId, glassId, pencilId, inkId;

    // Equips water, glass, pencil and ink, then closes; any id empty: closes without equipping.
    void Use();
    void Close();

    Engine::GameObject* window = nullptr;
    Engine::UI::Image* glass = nullptr;
    Engine::UI::Image* face = nullptr;
    Engine::UI::Image* water = nullptr;
    Engine::UI::Image* pencil = nullptr;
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
