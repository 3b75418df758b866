#include "engine/services/ServicesSystem.h"

#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/OutsideServices.h"

namespace Engine {

void ServicesSystem::BeginFrame() {
    BiddingNetwork::Get().Poll();
    AdMediation::Get().Poll(Time::unscaledTime());
}

ServicesSystem* ServicesSystem::Ensure(Runtime& runtime) {
    if (auto* s = runtime.system<ServicesSystem>()) return s;
    return runtime.AddSystem(std::make_unique<ServicesSystem>());
}

}  // namespace Engine
