#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class Sprite;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Dorvel {

// A tab bar: one button per page; opening a tab shows its page, hides the others and marks the tabs
// active or inactive (by picture when the page has a tab image, else by tinting the tab button).
class TabGroup : public Engine::Component {
public:
    using OnTabChangedEvent = Engine::Event<int>;
    struct TabbedPage {
        Engine::UI::Button* tab = nullptr;        // the tab button
        Engine::GameObject* page = nullptr;       // the page element
        Engine::UI::Image* image = nullptr;       // optional tab image
        std::shared_ptr<Engine::Sprite> activeSprite, inactiveSprite;  // pictures for `image`
        Engine::GameObject* gameObject = nullptr; // not used by the tab bar
    };
    // A page in a template: {"tab": ref, "page": ref, "image": ref, "activeSprite": path, "inactiveSprite": path}.
    static void Describe(Engine::TypeBuilder& t);

    Engine::Color activeColor = Engine::Color::White();
    Engine::Color inactiveColor{0.75f, 0.78f, 0.82f, 1};
    std::vector<TabbedPage> pages;
    int activeTab = 0;  // the editor value is the tab opened at start
    OnTabChangedEvent onTabChanged;

    // Raises onTabChanged also when the tab was open already.
    void OpenTab(int index);
    void Start() override;
};

}  // namespace Dorvel
