/*
 * Reads and writes the records of a falling and a fixed capsule and turns their length into the
 * height of picture and collider. A length comes from the template's fields or from a record and
 * at first changes only the data; OnDataUpdatedInEditor, which Start also calls, applies it to the
 * components.
 */
#include "puzzle/items/Capsule.h"

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Record.h"

namespace Water::Items {
namespace {

// Height = length, width as the picture has it now; the collider matches the picture.
void ApplyLength(Engine::SpriteRenderer* sprite, Engine::CapsuleCollider2D* capsule, float length) {
    // The picture's width wins when there is one: a sprite 0.4 wide with length 2 makes both 0.4
    // by 2. Without a sprite the collider keeps its own width.
    if (sprite) {
        sprite->size = {sprite->size.x, length};
        if (capsule) capsule->SetSize(sprite->size);
    } else if (capsule) {
        capsule->SetSize({capsule->size().x, length});
    }
}

}  // namespace

void Capsule1::Describe(Engine::TypeBuilder& t) {
    t.Field("rb", &Capsule1::rb)
        .Field("spriteRenderer", &Capsule1::spriteRenderer)
        .Field("capsuleCollider", &Capsule1::capsuleCollider)
        .Custom<Capsule1>("length", [](Capsule1& c, const Engine::Json& j, Engine::FieldContext&) {
            // Written by hand because the value sits inside the nested data struct, not directly
            // in the component.
            c.data.length = j.get<float>();
        })
        .Custom<Capsule1>("customData", [](Capsule1& c, const Engine::Json& j, Engine::FieldContext&) {
            c.data.customData = j.get<std::string>();
        });
}

void Capsule1::Deserialize(const std::string& text) {
    // Returns before a reader exists, so empty text is not parsed as a record.
    if (text.empty()) return;
    RecordReader reader(text, *this);
    Data fresh;
    fresh.length = reader.Length("length");
    fresh.customData = reader.Text("customData");
    data = fresh;
}

std::string Capsule1::Serialize() const {
    RecordWriter w;
    w.Add("length", data.length).Add("customData", data.customData);
    return w.str();
}

void Capsule1::OnDataUpdatedInEditor() {
    // Mass follows length, so a capsule of length 3 weighs 0.6.
    if (rb) rb->SetMass(data.length * kMassPerLength);
    ApplyLength(spriteRenderer, capsuleCollider, data.length);
}

void CapsuleStatic1::Describe(Engine::TypeBuilder& t) {
    t.Field("spriteRenderer", &CapsuleStatic1::spriteRenderer)
        .Field("capsuleCollider", &CapsuleStatic1::capsuleCollider)
        .Custom<CapsuleStatic1>("length", [](CapsuleStatic1& c, const Engine::Json& j, Engine::FieldContext&) {
            c.data.length = j.get<float>();
        });
}

void CapsuleStatic1::Deserialize(const std::string& text) {
    // Empty text keeps the length the template set, as for the falling capsule.
    if (text.empty()) return;
    RecordReader reader(text, *this);
    Data fresh;
    fresh.length = reader.Length("length");
    data = fresh;
}

std::string CapsuleStatic1::Serialize() const {
    RecordWriter w;
    w.Add("length", data.length);
    return w.str();
}

void CapsuleStatic1::OnDataUpdatedInEditor() { ApplyLength(spriteRenderer, capsuleCollider, data.length); }

}  // namespace Water::Items
