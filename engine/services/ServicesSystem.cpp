#include "engine/services/ServicesSystem.h"

#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"

namespace Engine {

void ServicesSystem::BeginFrame() { AdMediation::Get().Poll(Time::unscaledTime()); }

ServicesSystem* ServicesSystem::Ensure(Runtime& runtime) {
    if (auto* s = runtime.system<ServicesSystem>()) return s;
    return runtime.AddSystem(std::make_unique<ServicesSystem>());
}

}  // namespace Engine
