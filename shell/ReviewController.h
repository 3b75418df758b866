#pragma once
#include <vector>

#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water {

// The rating popup of the scene "Review", offered by the menu over the level until answered: five
// stars (four or five open the store page, fewer thank the player) and a close button. Any answer
// stores "rate", so it is not offered again.
class ReviewController : public Dorvel::SceneSingleton<ReviewController> {
public:
    static constexpr const char* kSceneName = "Review";
    static constexpr const char* kRatedKey = "rate";

    Engine::GameObject* window = nullptr;
    std::vector<Engine::UI::Button*> buttonStars;  // one to five stars, in order
    Engine::UI::Button* buttonClose = nullptr;

    // The store page of the game (setting "storePageUrl").
    static std::string StorePageUrl();

    void OnClick(int star);
    void Close();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool closing_ = false;
};

}  // namespace Water
