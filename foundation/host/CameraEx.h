#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/Singleton.h"

namespace Dorvel {

// The run-wide fitter of the main orthographic camera: keeps the viewSize rectangle fully visible,
// whatever the screen's aspect, on every frame (so a resized window stays fitted). Screens and level
// objects convert pointer positions through Camera(): the target camera, or while it is switched off
// (a level drawn by its own camera over the home scene) the scene's main camera, fitted the same way.
class CameraEx : public Singleton<CameraEx> {
public:
    Engine::WeakRef<Engine::Camera> targetCamera;  // the main camera; none: the camera on this object
    Engine::Vec2 viewSize{10, 10};                 // world units that must stay visible

    Engine::Camera* Camera() const;
    // Sets the orthographic size for the camera's current aspect.
    void Apply();
    // The orthographic size (half the visible height) that keeps viewSize visible at an aspect.
    static float FitSize(Engine::Vec2 viewSize, float aspect);

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    static void Describe(Engine::TypeBuilder& t);
};

}  // namespace Dorvel
