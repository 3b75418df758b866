/*
 * Dresses a swatch from the ink's data, switching between the tinted liquid and the rainbow strip
 * and showing the shine for shining inks.
 */
#include "economy/widgets/InkUI.h"

#include "economy/cosmetics/Cosmetics.h"
#include "engine/ui/Image.h"
#include "foundation/ui/widgets/RainbowUI.h"

namespace Water {

void InkUI::Describe(Engine::TypeBuilder& t) {
    t.Field("liquid", &InkUI::liquid).Field("rainbow", &InkUI::rainbow).Field("shine", &InkUI::shine);
}

void InkUI::Init(const std::string& id) {
    const CosmeticInk& ink = Cosmetics::GetInk(id);
    if (shine) shine->SetActive(ink.isShining);
    if (rainbow) rainbow->gameObject()->SetActive(ink.isRainbow);
    // Reads the strip's actual state, not ink.isRainbow, so a swatch without a strip shows a
    // rainbow ink as tinted liquid.
    bool rainbowShown = rainbow && rainbow->gameObject()->activeSelf();
    if (liquid) {
        liquid->gameObject()->SetActive(!rainbowShown);
        if (!rainbowShown) liquid->SetColor(ink.color);
    }
}

}  // namespace Water
