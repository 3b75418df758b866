/*
 * Turns the record of a pinned board or shape into a jointed body with a shifted picture, and
 * writes the record back. Deserialize fills data and leaves the components alone;
 * OnDataUpdatedInEditor, which Start and ResetInEditor also call, pushes the values to them. Both
 * classes share Pin for body, joint and picture, and the board adds the picture and box sizes. The
 * component references must be set before that step, or it does nothing.
 */
#include "puzzle/items/PinnedPieces.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Record.h"

namespace Water::Items {
namespace {

// A mass the physics can use: a zero or negative one would make the body immovable or NaN.
float ReadMass(const RecordReader& reader) { return reader.Length("mass", 0.01f); }

void Pin(Engine::FixedJoint2D& joint, Engine::Rigidbody2D& rb, Engine::SpriteRenderer& sprite, const Engine::Vec2 pivot,
         float mass) {
    // The joint holds the body where it stands when remade: bring the body to the pose the level
    // reader gave the object first, or the piece would be pinned where its template was made.
    rb.SetPosition(rb.transform()->position());
    rb.SetRotation(rb.transform()->rotation());
    joint.SetConnectedAnchor(pivot);
    rb.SetMass(mass);
    // Shifts the picture against the pivot so that the pin point lands on the object's origin: a
    // pivot of (0.5, 0) puts the picture at (-0.5, 0).
    sprite.transform()->SetLocalPosition({-pivot.x, -pivot.y});
}

}  // namespace

void PinBoard1::Describe(Engine::TypeBuilder& t) {
    t.Field("spriteRenderer", &PinBoard1::spriteRenderer)
        .Field("fixedJoint", &PinBoard1::fixedJoint)
        .Field("rb", &PinBoard1::rb)
        .Field("boxCollider", &PinBoard1::boxCollider);
}

void PinBoard1::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    // Read into a local first: a malformed member throws before data is assigned, so the old
    // values survive whole.
    Data fresh;
    fresh.mass = ReadMass(reader);
    fresh.size = reader.Size("size");
    fresh.pivot = reader.Vector2("pivot");
    data = fresh;
}

std::string PinBoard1::Serialize() const {
    RecordWriter w;
    // The names must match those Deserialize reads, or a saved value would come back as missing.
    w.Add("mass", data.mass).Add("size", data.size).Add("pivot", data.pivot);
    return w.str();
}

void PinBoard1::OnDataUpdatedInEditor() {
    if (!spriteRenderer || !fixedJoint || !rb || !boxCollider) return;
    spriteRenderer->size = data.size;
    Pin(*fixedJoint, *rb, *spriteRenderer, data.pivot, data.mass);
    boxCollider->SetSize(data.size);
}

void PinBoard1::ResetInEditor() {
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    fixedJoint = GetComponent<Engine::FixedJoint2D>();
    boxCollider = GetComponent<Engine::BoxCollider2D>();
    data = Data{1, {0, 0}, {0, 0}};
    OnDataUpdatedInEditor();
}

void PinShapeBase::Describe(Engine::TypeBuilder& t) {
    t.Field("spriteRenderer", &PinShapeBase::spriteRenderer)
        .Field("fixedJoint", &PinShapeBase::fixedJoint)
        .Field("rb", &PinShapeBase::rb);
}

void PinShapeBase::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    fresh.mass = ReadMass(reader);
    fresh.pivot = reader.Vector2("pivot");
    data = fresh;
}

std::string PinShapeBase::Serialize() const {
    RecordWriter w;
    w.Add("mass", data.mass).Add("pivot", data.pivot);
    return w.str();
}

void PinShapeBase::OnDataUpdatedInEditor() {
    if (!spriteRenderer || !fixedJoint || !rb) return;
    Pin(*fixedJoint, *rb, *spriteRenderer, data.pivot, data.mass);
}

// A first child without a picture or body sets that reference to null, and the last step then
// changes nothing.
void PinShapeBase::ResetInEditor() {
    fixedJoint = GetComponent<Engine::FixedJoint2D>();
    if (transform()->childCount() > 0) {
        Engine::GameObject* first = transform()->GetChild(0)->gameObject();
        spriteRenderer = first->GetComponent<Engine::SpriteRenderer>();
        rb = first->GetComponent<Engine::Rigidbody2D>();
    }
    data = Data{1, {0, 0}};
    OnDataUpdatedInEditor();
}

}  // namespace Water::Items
