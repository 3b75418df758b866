/*
 * Uses the WorldText assigned in the template, or else looks for one among the object's children.
 */
#include "puzzle/items/Label.h"

#include "puzzle/items/WorldText.h"

namespace Water::Items {

void Label::Describe(Engine::TypeBuilder& t) { t.Field("text", &Label::text); }

void Label::Awake() {
    if (!text) text = GetComponentInChildren<WorldText>(true);
}

}  // namespace Water::Items
