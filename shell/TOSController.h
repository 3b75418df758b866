#pragma once
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water {

// The terms popup of the scene "TOS": closing it records that the terms were accepted.
class TOSController : public Dorvel::SceneSingleton<TOSController> {
public:
    static constexpr const char* kSceneName = "TOS";
    static constexpr const char* kAcceptedKey = "tos_accepted";

    Engine::GameObject* window = nullptr;
    Engine::UI::Button* buttonClose = nullptr;

    void Close();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool closing_ = false;
};

}  // namespace Water
