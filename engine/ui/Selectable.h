#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

namespace Engine {
class Sprite;
}

namespace Engine::UI {

class Graphic;

// How a control looks in each state: a tint over its target graphic, and optionally another sprite
// when the target is an image.
struct SelectableLooks {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> pressedSprite;   // null: keep the sprite
    std::shared_ptr<Sprite> disabledSprite;  // null: keep the sprite
};

enum class SelectionState { Normal, Pressed, Disabled };

// Base of the controls the pointer works: interactable switch, pressed state and looks.
class Selectable : public Component, public PointerHandler {
public:
    static void Describe(TypeBuilder& t);

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the graphic whose look changes; the object's own when not set
    SelectableLooks looks;

    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState state() const;
    void SetInteractable(bool value) {
        interactable = value;
        ApplyLook();
    }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void Start() override;
    void LateUpdate() override { ApplyLook(); }
    void OnDisable() override;

protected:
    void ApplyLook();
    bool pressed_ = false;

private:
    std::shared_ptr<Sprite> normalSprite_;
    bool normalSpriteKnown_ = false;
};

// A control that calls back when clicked.
class Button : public Selectable {
public:
    static void Describe(TypeBuilder& t) { Selectable::Describe(t); }
    Event<> onClick;
    void OnPointerClick(PointerEventData&) override;
};

// An on/off switch; `graphic` (a check mark) is enabled while on.
class Toggle : public Selectable {
public:
    static void Describe(TypeBuilder& t);
    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(PointerEventData&) override;
    void Start() override;

private:
    bool isOn_ = false;
};

}  // namespace Engine::UI
