#pragma once
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Water::Items {

class WorldText;

// A text on the level: shows its template's text (the Zed'u Zizor mode spawns it to label pieces).
class Label : public Item {
public:
    WorldText* text = nullptr;  // the text shown (template; own one when unset)

    const char* typeName() const override { return "Label"; }
    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
};

}  // namespace Water::Items
