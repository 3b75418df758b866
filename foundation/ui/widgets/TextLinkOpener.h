#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {
class Text;
}

namespace Dorvel {

// Opens the link of a rich text under a click in the system browser (http and https addresses only;
// the platform refuses anything else). A click beside every link opens nothing.
class TextLinkOpener : public Engine::Component, public Engine::UI::PointerHandler {
public:
    Engine::UI::Text* text = nullptr;  // the rich text on the same object, taken when created

    void Awake() override;
    void OnPointerClick(Engine::UI::PointerEventData& data) override;
};

}  // namespace Dorvel
