/*
 * Two components set a button's sprite and label from one tunable mode, which HintSkipMode reads
 * for both. Each fetches its target in Awake and applies the mode in OnEnable and again in Start,
 * so a mode not readable at the first can still take effect at the second.
 */
#include "foundation/ui/widgets/HintSkip.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"

namespace Dorvel {

// The store and the registration are checked before Get; a value outside 0 to 2, such as 5,
// becomes -1, which makes both Apply methods change nothing.
int HintSkipMode() {
    if (!SecurePrefs::IsInitialized()) return -1;
    const std::string id = RemoteVars::ConvertLegacyId("skip", "mode");
    if (!RemoteVars::IsRegistered(id)) return -1;
    int mode = RemoteVars::Get<std::int32_t>(id);
    return mode >= 0 && mode <= 2 ? mode : -1;
}

void HintSkipIcon::Describe(Engine::TypeBuilder& t) {
    t.Custom<HintSkipIcon>("hint", [](HintSkipIcon& c, const Engine::Json& j, Engine::FieldContext&) {
         c.hint = Engine::Sprite::Load(j.get<std::string>());
     }).Custom<HintSkipIcon>("skip", [](HintSkipIcon& c, const Engine::Json& j, Engine::FieldContext&) {
        c.skip = Engine::Sprite::Load(j.get<std::string>());
    });
}

void HintSkipIcon::Awake() { image = GetComponent<Engine::UI::Image>(); }

void HintSkipIcon::Apply() {
    int mode = HintSkipMode();
    if (!image || mode < 0) return;
    image->SetSprite(mode == 2 ? skip : hint);
}

void HintSkipText::Awake() { text = GetComponent<Engine::UI::Text>(); }

void HintSkipText::Apply() {
    int mode = HintSkipMode();
    if (!text || mode < 0) return;
    text->SetText(Localization::GetText(mode == 2 ? "SKIP" : "HINT"));
}

}  // namespace Dorvel
