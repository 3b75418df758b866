#pragma once
#include "engine/ui/Selectable.h"

namespace Dorvel {

// Wires a screen's buttons to its handlers in its creation step: `const ClickWiring wire(this);` then
// `wire(buttonPlay, &View::Play);`. A click calls the handler on the view (virtual ones as overridden),
// the listener goes with the view, and an unset button is passed over.
template <class View>
class ClickWiring {
public:
    explicit ClickWiring(View* view) : view_(view) {}

    void operator()(Engine::UI::Button* button, void (View::*handler)()) const {
        if (button) button->onClick.AddListener(view_, [view = view_, handler] { (view->*handler)(); });
    }

private:
    View* view_;
};

}  // namespace Dorvel
