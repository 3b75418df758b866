#pragma once
#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Water::Items {

// A class name fixed at compile time, so that one C++ template can stand for many item classes
// (each template name needs a type of its own in the registry).
template <std::size_t N>
struct ItemName {
    char value[N];
    constexpr ItemName(const char (&text)[N]) { std::copy_n(text, N, value); }  // NOLINT: implicit on purpose
};

// Sets a sliced picture's drawn size and a box's size to `size`; only when both exist, so a template
// that lacks one keeps its own size.
void ApplyPieceSize(Engine::SpriteRenderer* sprite, Engine::BoxCollider2D* box, Engine::Vec2 size);
// The record {"size": {"x", "y"}} of the pieces sized by it; reading throws ItemDataError on bad data.
Engine::Vec2 ReadSizeRecord(const std::string& text, Item& owner);
std::string WriteSizeRecord(Engine::Vec2 size);

// A rectangular piece sized by its record: the picture and the box follow the size (the disabled zone,
// the hot and the cold boards). Base is the behaviour of the surface.
template <class Base, ItemName Name>
class SizedPiece : public Base {
public:
    struct Data {
        Engine::Vec2 size{1, 0.3f};  // picture and box size, world units; each side above 0
        bool operator==(const Data&) const = default;
    };
    Data data;
    Engine::SpriteRenderer* spriteRenderer = nullptr;  // sliced picture sized to data.size
    Engine::BoxCollider2D* boxCollider = nullptr;      // box sized to data.size

    const char* typeName() const override { return Name.value; }
    static void Describe(Engine::TypeBuilder& t) {
        if constexpr (requires { Base::Describe(t); }) Base::Describe(t);
        t.Field("spriteRenderer", &SizedPiece::spriteRenderer).Field("boxCollider", &SizedPiece::boxCollider);
    }
    void Deserialize(const std::string& text) override { data.size = ReadSizeRecord(text, *this); }
    std::string Serialize() const override { return WriteSizeRecord(data.size); }
    void Start() override { OnDataUpdatedInEditor(); }
    void OnDataUpdatedInEditor() override { ApplyPieceSize(spriteRenderer, boxCollider, data.size); }
};

// A movable or fixed shape whose outline, collider and body come from its template. Its record is
// only the free text for the modes; an empty item data keeps what the template set.
class CustomDataShape : public Item, public ICustomData {
public:
    struct Data {
        std::string customData;  // free text for the modes ("1": draggable in the bonus mode)
        bool operator==(const Data&) const = default;
    };
    Data data;

    static void Describe(Engine::TypeBuilder& t);
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    std::string GetCustomData() const override { return data.customData; }
};

template <ItemName Name>
class CustomShapeItem final : public CustomDataShape {
public:
    static constexpr const char* kName = Name.value;
    const char* typeName() const override { return kName; }
};

// A piece with no record at all: everything it is comes from its template.
template <ItemName Name>
class PlainItem final : public Item {
public:
    static constexpr const char* kName = Name.value;
    const char* typeName() const override { return kName; }
};

// A static zone of a given size (what it blocks is set by its template's layer and collider).
class DisabledZone1 final : public SizedPiece<Item, "DisabledZone1"> {
public:
    DisabledZone1() { data.size = {1, 1}; }
    // Editor reset: takes the picture and box of the own object, then sizes them.
    void ResetInEditor();
};

using Ball1 = CustomShapeItem<"Ball1">;
using Ball2 = CustomShapeItem<"Ball2">;
using EasterEgg1 = CustomShapeItem<"EasterEgg1">;
using EasterEgg2 = CustomShapeItem<"EasterEgg2">;
using EasterEgg3 = CustomShapeItem<"EasterEgg3">;
using EasterEgg4 = CustomShapeItem<"EasterEgg4">;
using EasterEgg5 = CustomShapeItem<"EasterEgg5">;
using Ellipse1 = CustomShapeItem<"Ellipse1">;
using Hexagon1 = CustomShapeItem<"Hexagon1">;
using Hexagon2 = CustomShapeItem<"Hexagon2">;
using Hexagon3 = CustomShapeItem<"Hexagon3">;
using Octastar1 = CustomShapeItem<"Octastar1">;
using Octastar2 = CustomShapeItem<"Octastar2">;
using Octastar3 = CustomShapeItem<"Octastar3">;
using Shape5 = CustomShapeItem<"Shape5">;
using Shape6 = CustomShapeItem<"Shape6">;
using Shape7 = CustomShapeItem<"Shape7">;
using Star1 = CustomShapeItem<"Star1">;
using Star2 = CustomShapeItem<"Star2">;
using Triangle1 = CustomShapeItem<"Triangle1">;
using Triangle3 = CustomShapeItem<"Triangle3">;
using Triangle4 = CustomShapeItem<"Triangle4">;

using BallStatic1 = PlainItem<"BallStatic1">;
using BallStatic2 = PlainItem<"BallStatic2">;
using BallStatic3 = PlainItem<"BallStatic3">;
using EllipseStatic1 = PlainItem<"EllipseStatic1">;
using HexagonStatic1 = PlainItem<"HexagonStatic1">;
using HexagonStatic2 = PlainItem<"HexagonStatic2">;
using HexagonStatic3 = PlainItem<"HexagonStatic3">;
using OctastarStatic1 = PlainItem<"OctastarStatic1">;
using OctastarStatic2 = PlainItem<"OctastarStatic2">;
using OctastarStatic3 = PlainItem<"OctastarStatic3">;
using ShapeStatic1 = PlainItem<"ShapeStatic1">;
using ShapeStatic2 = PlainItem<"ShapeStatic2">;
using ShapeStatic3 = PlainItem<"ShapeStatic3">;
using ShapeStatic4 = PlainItem<"ShapeStatic4">;
using StarStatic1 = PlainItem<"StarStatic1">;
using StarStatic2 = PlainItem<"StarStatic2">;
using TriangleStatic1 = PlainItem<"TriangleStatic1">;
using TriangleStatic2 = PlainItem<"TriangleStatic2">;
using TriangleStatic3 = PlainItem<"TriangleStatic3">;
using TriangleStatic4 = PlainItem<"TriangleStatic4">;
using LidStatic = PlainItem<"LidStatic">;
using Pinwheel = PlainItem<"Pinwheel">;

}  // namespace Water::Items
