#pragma once
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace Dorvel {

// A burst of rays filling its rectangle that spins forever, and may grow from nothing when enabled.
class SpinningLight : public Engine::UI::Graphic {
public:
    enum class UpdateType { Normal = 0, UnscaledTime = 1 };

    UpdateType updateType = UpdateType::Normal;  // Normal: game time; UnscaledTime: real time
    int segmentCount = 30;                       // number of rays
    float lightFactor = 0;                       // angular width of one ray, radians
    float velocity = 0;                          // degrees per second, counter-clockwise
    bool intro = false;                          // grow from scale 0 to 1 when enabled
    float introDuration = 0;                     // seconds of the growth

    // The mesh in the rectangle's own space: a centre vertex, then two rim vertices per ray.
    void BuildMesh(std::vector<Engine::Vertex>& vertices, std::vector<int>& indices, Engine::Color color) const;

    void OnEnable() override;
    void Update() override;
    void Draw(Engine::UI::UiDrawContext& ctx) override;

    static void Describe(Engine::TypeBuilder& t);

private:
    float introElapsed_ = 0;
    bool growing_ = false;
    std::vector<Engine::Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Dorvel
