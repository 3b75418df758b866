/*
 * Holds the shared, non-template part of the passive pieces: applying a size to picture and box,
 * reading and writing the size record, and the customData record of the free shapes.
 */
#include "puzzle/items/PassiveShapes.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Record.h"

namespace Water::Items {

void ApplyPieceSize(Engine::SpriteRenderer* sprite, Engine::BoxCollider2D* box, Engine::Vec2 size) {
    if (!sprite || !box) return;
    sprite->size = size;
    box->SetSize(size);
}

Engine::Vec2 ReadSizeRecord(const std::string& text, Item& owner) {
    RecordReader reader(text, owner);
    return reader.Size("size");
}

std::string WriteSizeRecord(Engine::Vec2 size) {
    RecordWriter w;
    w.Add("size", size);
    return w.str();
}

void CustomDataShape::Describe(Engine::TypeBuilder& t) {
    // Lets a template supply customData directly; this is the value that survives when a level
    // gives the item no data.
    t.Custom<CustomDataShape>("customData", [](CustomDataShape& s, const Engine::Json& j, Engine::FieldContext&) {
        s.data.customData = j.get<std::string>();
    });
}

void CustomDataShape::Deserialize(const std::string& text) {
    // Returning early keeps the template's text, where the reader would need a record to parse.
    if (text.empty()) return;
    RecordReader reader(text, *this);
    Data fresh;
    fresh.customData = reader.Text("customData");
    data = fresh;
}

std::string CustomDataShape::Serialize() const {
    RecordWriter w;
    w.Add("customData", data.customData);
    return w.str();
}

// Both components must be fetched before the update, which resizes nothing unless it has the two
// of them.
void DisabledZone1::ResetInEditor() {
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    boxCollider = GetComponent<Engine::BoxCollider2D>();
    OnDataUpdatedInEditor();
}

}  // namespace Water::Items
