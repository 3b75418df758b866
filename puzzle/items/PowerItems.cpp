/*
 * Runs the powered pieces of a level: a pinwheel that turns rotation into power, a bulb with three
 * faces, and a self-turning turbine. The pinwheel sets its hinge and starting angle in Start, then
 * adds the degrees turned since the last count in each Update. The bulb's state is changed from
 * outside through the Force methods.
 */
#include "puzzle/items/PowerItems.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/items/Record.h"

namespace Water::Items {

void PowerGenerator::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    fresh.maxPower = reader.Float("maxPower");
    data = fresh;
}

std::string PowerGenerator::Serialize() const {
    RecordWriter w;
    w.Add("maxPower", data.maxPower);
    return w.str();
}

void PinwheelPower1::Describe(Engine::TypeBuilder& t) { t.Field("rb", &PinwheelPower1::rb); }

// Wraps the difference into 0 to 360, then takes the shorter way. From 350 to 10 the difference is
// -340, which wraps to 20; from 10 to 350 it is 340, which becomes -20. The clamp catches rounding
// at the ends. A turn of 270 between two counts reads as -90.
float PinwheelPower1::TurnedAngle(float from, float to) {
    float diff = to - from;
    float d = std::clamp(diff - 360.0f * std::floor(diff / 360.0f), 0.0f, 360.0f);
    return d <= 180.0f ? d : d - 360.0f;
}

void PinwheelPower1::Start() {
    if (!rb) rb = GetComponent<Engine::Rigidbody2D>();
    // The hinge was made when the template was copied, at the origin; remake it where the level put
    // the pinwheel so it turns in place instead of swinging back toward the origin.
    auto* hinge = GetComponent<Engine::HingeJoint2D>();
    if (hinge && !hinge->connectedBody()) {
        hinge->SetAutoConfigureConnectedAnchor(false);
        // The anchor is local to the pinwheel, so it is turned into world directions before the
        // position is added.
        hinge->SetConnectedAnchor(transform()->position() + transform()->TransformDirection(hinge->anchor()));
        if (hinge->enabled()) {
            hinge->SetEnabled(false);
            hinge->SetEnabled(true);
        }
    }
    // Start counting from the placed angle, or the level's own rotation would count as power in
    // the first frame.
    lastRotation = rb ? rb->rotation() : transform()->rotation();
}

void PinwheelPower1::Update() {
    float rotation = rb ? rb->rotation() : transform()->rotation();
    // A NaN would stay in the sum for good. Since lastRotation is kept, the next finite angle is
    // measured from the last good one.
    if (rotation == lastRotation || !std::isfinite(rotation)) return;
    power += std::fabs(TurnedAngle(lastRotation, rotation));
    lastRotation = rotation;
}

void LightBulb::Describe(Engine::TypeBuilder& t) {
    t.Field("faceSad", &LightBulb::faceSad)
        .Field("faceExcited", &LightBulb::faceExcited)
        .Field("faceJolvy", &LightBulb::faceJolvy)
        .Field("particle", &LightBulb::particle);
}

// A null face matches none of the set pictures, so all of them are hidden.
void LightBulb::ShowOnly(Engine::GameObject* face) {
    for (Engine::GameObject* f : {faceSad, faceExcited, faceJolvy})
        if (f) f->SetActive(f == face);
}

void LightBulb::ForceSad() { ShowOnly(faceSad); }
void LightBulb::ForceExcited() { ShowOnly(faceExcited); }
void LightBulb::ForceJolvy() {
    ShowOnly(faceJolvy);
    if (particle) particle->SetActive(true);
}

void Turbine1::Describe(Engine::TypeBuilder& t) {
    t.Custom<Turbine1>("speed", [](Turbine1& turbine, const Engine::Json& j, Engine::FieldContext&) {
         turbine.data.speed = j.get<float>();
     }).Field("arrow", &Turbine1::arrow);
}

void Turbine1::Update() {
    transform()->SetRotation(transform()->rotation() + data.speed * Engine::Time::deltaTime());
    if (arrow) arrow->SetLocalScale(data.speed >= 0 ? Engine::Vec2{-1, 1} : Engine::Vec2{1, 1});
}

void Turbine1::LateUpdate() {
    // Done after Update has turned the turbine, so that this frame's turn does not tilt the arrow.
    if (arrow) arrow->SetRotation(0);
}

}  // namespace Water::Items
