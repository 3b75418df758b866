#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/Singleton.h"

namespace Dorvel {

// The run-wide fitter of the main orthographic camera: keeps the viewSize rectangle fully visible,
// whatever the screen's aspect. Screens and level objects convert pointer positions through Camera().
class CameraEx : public Singleton<CameraEx> {
public:
    Engine::WeakRef<Engine::Camera> targetCamera;  // the main camera; none: the camera on this object
    Engine::Vec2 viewSize{10, 10};                 // world units that must stay visible

    Engine::Camera* Camera() const { return targetCamera.get(); }
    // Sets the orthographic size for the camera's current aspect.
    void Apply();
    // The orthographic size (half the visible height) that keeps viewSize visible at an aspect.
    static float FitSize(Engine::Vec2 viewSize, float aspect);

    void OnEnable() override { Apply(); }
    static void Describe(Engine::TypeBuilder& t);
};

}  // namespace Dorvel
