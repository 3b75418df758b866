#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class Camera;
class Texture;
}  // namespace Engine

namespace Water {

// A second camera that shows the lines at the main camera's zoom, rendering into a square texture
// centred on the world origin; a region of its picture can be copied out (level editing tools).
class LineCamera : public Dorvel::SceneSingleton<LineCamera> {
public:
    Engine::Camera* targetCamera = nullptr;  // orthographic camera with a square target texture (scene)

    const char* typeName() const override { return "LineCamera"; }
    static void Describe(Engine::TypeBuilder& t);

    // At the end of this frame, copies the part of the picture that shows `bounds` (world centre and
    // half extents) into a new texture and hands it to the callback (null when there is no picture).
    void Crop(Engine::Vec2 center, Engine::Vec2 extents, std::function<void(std::shared_ptr<Engine::Texture>)> callback);

    void Update() override;

private:
    Engine::Task CropAtEndOfFrame(Engine::Vec2 center, Engine::Vec2 extents,
                                  std::function<void(std::shared_ptr<Engine::Texture>)> callback);
};

}  // namespace Water
