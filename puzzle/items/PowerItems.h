#pragma once
#include <string>

#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Water::Items {

// A power source of the Turn On levels: gathers power while the level runs.
class PowerGenerator : public Item {
public:
    struct Data {
        float maxPower = 0;  // this generator's share of the power the level needs (degrees turned)
        bool operator==(const Data&) const = default;
    };

    Data data;
    float power = 0;  // gathered since the level started or the last reset

    const char* typeName() const override { return "PowerGenerator"; }
    static void Describe(Engine::TypeBuilder&) {}

    float Power() const { return power; }
    float AddPower(float p) { return power += p; }
    void ResetPower() { power = 0; }

    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
};

// A hinged pinwheel that water turns; every degree it turns, either way, is power.
class PinwheelPower1 : public PowerGenerator {
public:
    Engine::Rigidbody2D* rb = nullptr;  // the turning body (template; own one when unset)
    float lastRotation = 0;             // body rotation at the last count, degrees

    const char* typeName() const override { return "PinwheelPower1"; }
    static void Describe(Engine::TypeBuilder& t);

    // The angle turned from `from` to `to` (degrees) the shorter way, in [-180, 180].
    static float TurnedAngle(float from, float to);

    void Start() override;
    void Update() override;
};

// A light bulb whose face the rules set from the power gathered.
class LightBulb : public Item {
public:
    Engine::GameObject* faceSad = nullptr;      // face pictures (template)
    Engine::GameObject* faceExcited = nullptr;
    Engine::GameObject* faceJolvy = nullptr;
    Engine::GameObject* particle = nullptr;     // the glow, shown once lit

    const char* typeName() const override { return "LightBulb"; }
    static void Describe(Engine::TypeBuilder& t);

    void ForceSad();
    void ForceExcited();
    // Also shows the glow; nothing hides it again.
    void ForceJolvy();

    void Start() override { ForceSad(); }

private:
    void ShowOnly(Engine::GameObject* face);
};

// A turbine that spins on its own as a moving obstacle; its arrow shows the way and stays upright.
class Turbine1 : public Item {
public:
    struct Data {
        float speed = 0;  // degrees per second, counter-clockwise when positive (set in the template)
    };

    Data data;
    Engine::Transform* arrow = nullptr;  // direction arrow (template)

    const char* typeName() const override { return "Turbine1"; }
    static void Describe(Engine::TypeBuilder& t);

    void Update() override;
    void LateUpdate() override;
};

}  // namespace Water::Items
