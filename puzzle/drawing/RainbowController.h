#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Gradient.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class LineRenderer;
}

namespace Water {

// Makes a line's colours flow along it: the colour keys move from the line's start to its end once
// per second and wrap around, with a border colour blended at both ends so the wrap is seamless.
class RainbowController : public Engine::Component {
public:
    Engine::LineRenderer* lineRenderer = nullptr;  // the line picture it animates (own one when unset)
    bool isInitialized = false;                    // animating

    const char* typeName() const override { return "RainbowController"; }
    static void Describe(Engine::TypeBuilder& t);

    void Init() { isInitialized = true; }
    void Disable() { isInitialized = false; }
    // Continues from the other animator's current keys (a finished line takes over the stroke preview's).
    void CopyFromOther(const RainbowController& other);

    // The animated keys, none before the first animated frame.
    const std::optional<std::vector<Engine::GradientColorKey>>& keys() const { return keys_; }
    // One animation step of dt seconds applied to `keys` (borders included): the core of Update.
    // Returns false, leaving the keys as they are, when there is no colour between the two borders.
    static bool Advance(std::vector<Engine::GradientColorKey>& keys, float dt);

    void Awake() override;
    void Update() override;

private:
    std::optional<std::vector<Engine::GradientColorKey>> keys_;
};

}  // namespace Water
