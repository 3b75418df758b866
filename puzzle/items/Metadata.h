#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/Record.h"

namespace Water::Items {

// The level's ink budget and its answer: hint drawings, or the taps of a tapping mode. One per level, named "Metadata".
class Metadata : public Item {
public:
    // One hint drawing.
    struct Hint {
        Vec3 position;                    // world position of the drawing, world units
        float rotation = 0;               // degrees about z, counter-clockwise
        std::vector<Engine::Vec2> points; // the stroke in the drawing's own coordinates, world units
        bool operator==(const Hint&) const = default;
    };
    // One tap of a tapping mode's answer: where, and how long after the level is ready or the tap
    // before it.
    struct Tap {
        Engine::Vec2 point;  // world units
        float wait = 0;      // seconds, never negative
        bool operator==(const Tap&) const = default;
    };
    struct Data {
        float ink = 0;            // ink budget, world length of line; required, never negative
        std::vector<Hint> hints;  // hint drawings in drawing order; may be empty
        std::vector<Tap> taps;    // the answer of the tapping modes; optional, written only when present
        bool operator==(const Data&) const = default;
    };

    Data data;

    const char* typeName() const override { return "Metadata"; }
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    static void Describe(Engine::TypeBuilder&) {}
};

}  // namespace Water::Items
