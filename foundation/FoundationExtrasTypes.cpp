#include "foundation/FoundationExtrasTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "foundation/actions/AdditiveSceneManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/pools/Spawner.h"

namespace Water {

void RegisterFoundationExtrasTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<Dorvel::Spawner>("Spawner");
    types.Register<Dorvel::AudioManager>("AudioManager");
    types.Register<Dorvel::AdditiveSceneManager>("AdditiveSceneManager");
}

}  // namespace Water
