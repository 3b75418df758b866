/*
 * Turns board records into data and back, and pushes a size into whichever box collider, sprite
 * and shape the object has. Deserialize changes only the data; the collider and picture follow
 * when ApplyBoardSize runs, at start or after an editor update.
 */
#include "puzzle/items/Board.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Record.h"

namespace Water::Items {

void ApplyBoardSize(Engine::Component& item, Engine::Vec2 size) {
    if (auto* box = item.GetComponent<Engine::BoxCollider2D>()) box->SetSize(size);
    if (auto* sprite = item.GetComponent<Engine::SpriteRenderer>()) sprite->size = size;
    if (auto* shape = item.GetComponent<Engine::ShapeRenderer>()) shape->size = size;
}

void Board::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    // Filled apart and assigned whole, so no value of an earlier record survives.
    Data fresh;
    fresh.size = reader.Size("size");
    fresh.customData = reader.Text("customData");
    data = fresh;
}

std::string Board::Serialize() const {
    RecordWriter w;
    w.Add("size", data.size).Add("customData", data.customData);
    return w.str();
}

void BoardStatic::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    fresh.size = reader.Size("size");
    data = fresh;
}

std::string BoardStatic::Serialize() const {
    RecordWriter w;
    w.Add("size", data.size);
    return w.str();
}

}  // namespace Water::Items
