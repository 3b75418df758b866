#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class Sprite;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Dorvel {

// The hint button's picture and label follow the tunable "skip"/"mode": 0 or 1 a hint, 2 a skip; any
// other value leaves what the scene gave. Read when the element is enabled or starts, once the store is
// open.
class HintSkipIcon : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::Image* image = nullptr;      // the image on the same object
    std::shared_ptr<Engine::Sprite> hint, skip;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
};

class HintSkipText : public Engine::Component {
public:
    Engine::UI::Text* text = nullptr;  // the text on the same object

    void Awake() override;
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
};

// The mode of the hint button: 0 or 1 hint, 2 skip, -1 unknown or not readable yet.
int HintSkipMode();

}  // namespace Dorvel
