#pragma once
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Water {

class WaterSurface;

// The level's water view: owns the surface that turns the drops into one tinted body of liquid and
// keeps it on the sorting layer "Water".
class WaterCamera : public Dorvel::SceneSingleton<WaterCamera> {
public:
    WaterSurface* waterRenderer = nullptr;  // the water surface (scene); found on this object when unset

    const char* typeName() const override { return "WaterCamera"; }
    static void Describe(Engine::TypeBuilder& t);

    // The water colour (the equipped water skin, themed screens).
    void SetColor(Engine::Color color);
    Engine::Color color() const;

    void Awake() override;
    void Start() override;

private:
    void EnsureSurface();
};

}  // namespace Water
