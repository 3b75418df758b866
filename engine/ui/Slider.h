#pragma once
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between two bounds shown by a fill and a handle; the pointer sets it when interactable.
class Slider : public Selectable {
public:
    static void Describe(TypeBuilder& t);

    RectTransform* fillRect = nullptr;    // stretched from the start to the value (anchors driven)
    RectTransform* handleRect = nullptr;  // placed at the value (anchors driven)
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    float normalizedValue() const;
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetNormalizedValue(float t);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override { OnDrag(e); }
    void OnDrag(PointerEventData& e) override;
    void Start() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);

    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace Engine::UI
