/*
 * Fills the one shared TypeRegistry with the interface components, tying each class to a text
 * name. It keeps no state of its own, so what matters is timing: it has to run before a template
 * or scene that uses these names is read.
 */
#include "engine/ui/UiTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualList.h"

namespace Engine {

void RegisterUiTypes() {
    auto& r = TypeRegistry::Instance();
    // The quoted name is separate from the C++ class name. Renaming a class can leave its string
    // alone, while changing the string breaks data that refers to it.
    r.Register<UI::RectTransform>("RectTransform");
    r.Register<UI::Canvas>("Canvas");
    r.Register<UI::CanvasGroup>("CanvasGroup");
    r.Register<UI::Image>("Image");
    r.Register<UI::Text>("Text");
    r.Register<UI::Touchable>("Touchable");
    r.Register<UI::Mask>("Mask");
    r.Register<UI::Button>("Button");
    r.Register<UI::Toggle>("Toggle");
    r.Register<UI::Slider>("Slider");
    r.Register<UI::ScrollRect>("ScrollRect");
    r.Register<UI::VirtualList>("VirtualList");
    r.Register<UI::VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<UI::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<UI::GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace Engine
