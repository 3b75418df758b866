#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Dorvel {

// Put beside a camera: the world rectangle that camera keeps in view and clear of the interfaces
// covering the screen (CameraEx), while there are any. A level's camera names its play field here.
class CameraViewArea : public Engine::Component {
public:
    Engine::Vec2 center{0, 0};  // world units: the middle of the area
    Engine::Vec2 size{10, 10};  // world units: its width and height

    Engine::Rect area() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
    static void Describe(Engine::TypeBuilder& t) { t.Field("center", &CameraViewArea::center).Field("size", &CameraViewArea::size); }
};

}  // namespace Dorvel
