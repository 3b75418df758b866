/*
 * Hands a click's position to the text found in Awake and opens the link there; without a text,
 * clicks do nothing.
 */
#include "foundation/ui/widgets/TextLinkOpener.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace Dorvel {

void TextLinkOpener::Awake() { text = GetComponent<Engine::UI::Text>(); }

void TextLinkOpener::OnPointerClick(Engine::UI::PointerEventData& data) {
    if (!text) return;
    if (auto link = text->LinkAt(data.position)) Engine::Platform::OpenURL(*link);
}

}  // namespace Dorvel
