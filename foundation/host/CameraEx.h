#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/host/ScreenCover.h"
#include "foundation/singleton/Singleton.h"

namespace Dorvel {

// The run-wide fitter of the main orthographic camera: keeps viewSize around the origin fully visible,
// whatever the screen's aspect, on every frame (so a resized window stays fitted). Interfaces drawn over
// the world register as covers: while one covers rows of the screen, a camera with a CameraViewArea (a
// level's play field) has that area fitted into the rows left free instead, and moves so that the area
// sits in the middle of them. Screens and level objects convert pointer positions through
// Camera(): the target camera, or while it is switched off (a level drawn by its own camera over the
// home scene) the scene's main camera, fitted the same way.
class CameraEx : public Singleton<CameraEx> {
public:
    Engine::WeakRef<Engine::Camera> targetCamera;  // the main camera; none: the camera on this object
    Engine::Vec2 viewSize{10, 10};                 // world units that must stay visible

    struct Fit {
        float orthographicSize = 5;
        Engine::Vec2 position;  // where the camera looks
    };

    Engine::Camera* Camera() const;
    // Sets the orthographic size and the position for the camera's current viewport and covers.
    void Apply();
    // The orthographic size (half the visible height) that keeps viewSize visible at an aspect.
    static float FitSize(Engine::Vec2 viewSize, float aspect);
    // The view that shows `area` whole on a screen of `pixels`, inside the rows `band` leaves free and
    // centred in them. A band that leaves less than a quarter of the screen is ignored.
    static Fit FitArea(Engine::Rect area, Engine::Vec2 pixels, ScreenBand band);

    // The cover counts while its owner lives and is enabled; RemoveCover drops it earlier.
    void AddCover(Engine::Component& owner, const ScreenCover& cover);
    void RemoveCover(const ScreenCover& cover);
    // The union of the live covers' bands.
    ScreenBand CoveredBand();

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    static void Describe(Engine::TypeBuilder& t);

private:
    struct Cover {
        Engine::WeakRef<Engine::Component> owner;
        const ScreenCover* cover = nullptr;
    };
    std::vector<Cover> covers_;
};

}  // namespace Dorvel
