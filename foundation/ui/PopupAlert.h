#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

// The game's one message box: a title, a message and up to as many buttons as the template
// "PopupAlert" holds; a button runs its caller's action and then closes the box. Call Create, then
// AddAction once per button, then Show.
class PopupAlert : public Engine::Component {
public:
    static constexpr const char* kTemplate = "PopupAlert";

    // Boxes shown and not yet destroyed.
    static inline int Counter = 0;

    int buttonIndex = 0;                          // next free button
    Engine::GameObject* window = nullptr;         // the visible window, punched by Show
    Engine::UI::Text* textTitle = nullptr;
    Engine::UI::Text* textMessage = nullptr;
    std::vector<Engine::UI::Button*> buttons;     // all hidden in the template
    std::vector<Engine::UI::Text*> buttonTexts;   // the label of each button, same order

    // A new box in the active scene with the two texts; not counted until shown. Null when the
    // template is missing.
    static PopupAlert* Create(const std::string& title, const std::string& message);
    // The next button, labelled `text`: a click runs `callback`, then closes the box. Ignored once
    // every button is taken.
    void AddAction(const std::string& text, std::function<void()> callback);
    void Show();
    void Close();
    // Accepted and ignored: a box closes only through its buttons.
    void AddDismissListener(std::function<void()> callback) { (void)callback; }
    bool isShown() const { return shown_; }

    static bool IsVisible() { return Counter > 0; }

    static void Describe(Engine::TypeBuilder& t);
    void OnDestroy() override;

private:
    bool shown_ = false;
};

}  // namespace Water
