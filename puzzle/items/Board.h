#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Water::Items {

// Applies a board size to the object's box collider and its picture (a sliced sprite or a box shape).
void ApplyBoardSize(Engine::Component& item, Engine::Vec2 size);

// A plank that falls and tumbles (a dynamic body), sized by its record.
class Board : public Item, public ICustomData {
public:
    struct Data {
        Engine::Vec2 size{1, 0.3f};  // picture and box size, world units; each side above 0
        std::string customData;      // free text for the modes
        bool operator==(const Data&) const = default;
    };
    Data data;

    const char* typeName() const override { return "Board"; }
    static void Describe(Engine::TypeBuilder&) {}
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    std::string GetCustomData() const override { return data.customData; }
    void OnDataUpdatedInEditor() override { ApplyBoardSize(*this, data.size); }
    void Start() override { ApplyBoardSize(*this, data.size); }
};

// A fixed plank (no body of its own: a static collider), sized by its record.
class BoardStatic : public Item {
public:
    struct Data {
        Engine::Vec2 size{1, 0.3f};  // picture and box size, world units; each side above 0
        bool operator==(const Data&) const = default;
    };
    Data data;

    const char* typeName() const override { return "BoardStatic"; }
    static void Describe(Engine::TypeBuilder&) {}
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    void OnDataUpdatedInEditor() override { ApplyBoardSize(*this, data.size); }
    void Start() override { ApplyBoardSize(*this, data.size); }
};

}  // namespace Water::Items
