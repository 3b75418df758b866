/*
 * Keeps a control's graphic in step with its state and turns clicks into events. The state is not
 * stored but worked out from the interactable flag, the canvas groups and the pressed flag.
 * ApplyLook writes it to the graphic, both after pointer events and in every LateUpdate, so a
 * change in a group above shows without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine::UI {

void Selectable::Describe(TypeBuilder& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Custom<Selectable>("normalColor", [](Selectable& s, const Json& j, FieldContext&) { s.looks.normalColor = j.get<Color>(); })
        .Custom<Selectable>("pressedColor", [](Selectable& s, const Json& j, FieldContext&) { s.looks.pressedColor = j.get<Color>(); })
        .Custom<Selectable>("disabledColor", [](Selectable& s, const Json& j, FieldContext&) { s.looks.disabledColor = j.get<Color>(); })
        .Custom<Selectable>("pressedSprite", [](Selectable& s, const Json& j, FieldContext&) {
            s.looks.pressedSprite = Sprite::Load(j.get<std::string>());
        })
        .Custom<Selectable>("disabledSprite", [](Selectable& s, const Json& j, FieldContext&) {
            s.looks.disabledSprite = Sprite::Load(j.get<std::string>());
        });
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

// Disabled wins over pressed. The pressed flag survives it, so a control enabled again while held
// looks pressed.
SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

// Forgets the press, so a control disabled while held doesn't come back pressed.
void Selectable::OnDisable() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

// No interactable test here: a control switched off during the press must still drop the flag.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic;
    if (!g || g->isDestroyed()) return;
    SelectionState s = state();
    g->SetStateTint(s == SelectionState::Disabled  ? looks.disabledColor
                    : s == SelectionState::Pressed ? looks.pressedColor
                                                   : looks.normalColor);
    auto* image = dynamic_cast<Image*>(g);
    // Without state sprites the image's sprite is left alone, and other code may change it freely.
    if (!image || (!looks.pressedSprite && !looks.disabledSprite)) return;
    // Captured once, on the first pass that needs it. From then on a sprite set on the image by
    // other code is replaced at the next ApplyLook.
    if (!normalSpriteKnown_) {
        normalSprite_ = image->sprite();
        normalSpriteKnown_ = true;
    }
    // A state without its own sprite falls back to the normal one.
    const auto& want = s == SelectionState::Disabled && looks.disabledSprite ? looks.disabledSprite
                       : s == SelectionState::Pressed && looks.pressedSprite ? looks.pressedSprite
                                                                             : normalSprite_;
    if (image->sprite() != want) image->SetSprite(want);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::Describe(TypeBuilder& t) {
    Selectable::Describe(t);
    // Loads silently; Start applies the value again in case the graphic was not yet assigned.
    t.Field("graphic", &Toggle::graphic).Custom<Toggle>("isOn", [](Toggle& tg, const Json& j, FieldContext&) {
        tg.SetIsOn(j.get<bool>(), false);
    });
}

void Toggle::Start() {
    Selectable::Start();
    if (graphic) graphic->SetEnabled(isOn_);
}

// The graphic is set even when the value is unchanged, and the event comes last so listeners read
// the new value.
void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    if (graphic && !graphic->isDestroyed()) graphic->SetEnabled(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_, true);
}

}  // namespace Engine::UI
