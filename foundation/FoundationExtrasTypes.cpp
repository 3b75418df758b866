/*
 * Adds the foundation's components to the same shared TypeRegistry that the interface components
 * use, then hands over to RegisterWidgetTypes for the widgets. Last, it makes sure the
 * localisation has a font library, which is a separate step from the type registration.
 */
#include "foundation/FoundationExtrasTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "foundation/actions/AdditiveSceneManager.h"
#include "foundation/host/CameraViewArea.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/UiFontLibrary.h"
#include "foundation/pools/Spawner.h"
#include "foundation/ui/SafeArea.h"
#include "foundation/ui/SeamlessList.h"
#include "foundation/ui/SpinningLight.h"
#include "foundation/ui/UIOrder.h"
#include "foundation/ui/UnscaledTimeParticleSystem.h"
#include "foundation/ui/widgets/WidgetTypes.h"

namespace Water {

void RegisterFoundationExtrasTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    // The names carry no namespace and share one registry with the interface components, so a new
    // one should differ from names such as Button or Text.
    types.Register<Dorvel::Spawner>("Spawner");
    types.Register<Dorvel::CameraViewArea>("CameraViewArea");
    types.Register<Dorvel::AudioManager>("AudioManager");
    types.Register<Dorvel::AdditiveSceneManager>("AdditiveSceneManager");
    types.Register<Dorvel::LocalizedText>("LocalizedText");
    types.Register<Dorvel::SafeArea>("SafeArea");
    types.Register<Dorvel::SeamlessList>("SeamlessList");
    types.Register<Dorvel::SpinningLight>("SpinningLight");
    types.Register<Dorvel::UIOrder>("UIOrder");
    types.Register<Dorvel::UnscaledTimeParticleSystem>("UnscaledTimeParticleSystem");
    Dorvel::RegisterWidgetTypes();
    // Language changes attach their fallback fonts to the interface toolkit's fonts.
    if (!Dorvel::Localization::fontLibrary()) Dorvel::Localization::SetFontLibrary(std::make_shared<Dorvel::UiFontLibrary>());
}

}  // namespace Water
