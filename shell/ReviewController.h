#pragma once
#include <string>
#include <vector>

#include "shell/AnsweredPopup.h"

namespace Engine::UI {
class Button;
}

namespace Water {

// The rating popup of the scene "Review", offered by the menu over the level until answered: five
// stars (four or five open the store page, fewer thank the player) and a close button. Any answer
// stores "rate", so it is not offered again.
class ReviewController : public AnsweredPopup<ReviewController> {
public:
    static constexpr const char* kSceneName = "Review";
    static constexpr const char* kRatedKey = "rate";

    std::vector<Engine::UI::Button*> buttonStars;  // one to five stars, in order

    ReviewController() : AnsweredPopup(kSceneName, kRatedKey) {}

    // The store page of the game (setting "storePageUrl").
    static std::string StorePageUrl();

    void OnClick(int star);

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
};

}  // namespace Water
