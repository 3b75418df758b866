#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
}
namespace Dorvel {
class RainbowUI;
}

namespace Water {

// The swatch of an ink skin: a liquid tinted with the ink's colour, or the scrolling rainbow strip for
// the rainbow ink, with sparkles over shining inks.
class InkUI : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Image* liquid = nullptr;
    Dorvel::RainbowUI* rainbow = nullptr;
    Engine::GameObject* shine = nullptr;

    // Shows the ink of that id (the first ink for an unknown id).
    void Init(const std::string& id);
};

}  // namespace Water
