#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/Record.h"

namespace Water::Items {

// The level's ink budget and its hint drawings (the level's own answer). One per level, named "Metadata".
class Metadata : public Item {
public:
    // One hint drawing.
    struct Hint {
        Vec3 position;                    // world position of the drawing, world units
        float rotation = 0;               // degrees about z, counter-clockwise
        std::vector<Engine::Vec2> points; // the stroke in the drawing's own coordinates, world units
        bool operator==(const Hint&) const = default;
    };
    struct Data {
        float ink = 0;            // ink budget, world length of line; required, never negative
        std::vector<Hint> hints;  // hint drawings in drawing order; may be empty
        bool operator==(const Data&) const = default;
    };

    Data data;

    const char* typeName() const override { return "Metadata"; }
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    static void Describe(Engine::TypeBuilder&) {}
};

}  // namespace Water::Items
