#pragma once
#include <string>

#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class CapsuleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Water::Items {

// A falling capsule whose height comes from its record; its width stays as the template drew it.
class Capsule1 : public Item, public ICustomData {
public:
    static constexpr float kMassPerLength = 0.2f;  // body mass per world unit of height

    struct Data {
        float length = 1;        // capsule height, world units, caps included; above 0
        std::string customData;  // free text for the modes
        bool operator==(const Data&) const = default;
    };
    Data data;
    Engine::Rigidbody2D* rb = nullptr;                      // mass = length x kMassPerLength
    Engine::SpriteRenderer* spriteRenderer = nullptr;       // sliced picture, height = length
    Engine::CapsuleCollider2D* capsuleCollider = nullptr;   // same size as the picture

    const char* typeName() const override { return "Capsule1"; }
    static void Describe(Engine::TypeBuilder& t);
    // An empty item data keeps the template's values.
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    std::string GetCustomData() const override { return data.customData; }
    void Start() override { OnDataUpdatedInEditor(); }
    void OnDataUpdatedInEditor() override;
};

// A fixed capsule of a given height.
class CapsuleStatic1 : public Item {
public:
    struct Data {
        float length = 1;  // capsule height, world units, caps included; above 0
        bool operator==(const Data&) const = default;
    };
    Data data;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    Engine::CapsuleCollider2D* capsuleCollider = nullptr;

    const char* typeName() const override { return "CapsuleStatic1"; }
    static void Describe(Engine::TypeBuilder& t);
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    void Start() override { OnDataUpdatedInEditor(); }
    void OnDataUpdatedInEditor() override;
};

}  // namespace Water::Items
