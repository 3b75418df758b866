/*
 * Polls the bidding network and then the ad mediation at the start of a frame, the latter with
 * unscaled time, and can reset the service singletons together.
 */
#include "engine/services/ServicesSystem.h"

#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Notifications.h"
#include "engine/services/OutsideServices.h"

namespace Engine {

void ServicesSystem::BeginFrame() {
    BiddingNetwork::Get().Poll();
    AdMediation::Get().Poll(Time::unscaledTime());
}

void ServicesSystem::ResetStandIns() {
    AdMediation::Get().Reset();
    PublisherAds::Get().Reset();
    BiddingNetwork::Get().Reset();
    Attribution::Get().Reset();
    ProductAnalytics::Get().Reset();
    PublisherAnalytics::Get().Reset();
    TypedAnalytics::Get().Reset();
    EventAnalytics::Get().Reset();
    SocialNetwork::Get().Reset();
    Notifications::Get().Reset();
}

// Looking for an existing system first makes repeated calls harmless: later ones return the
// instance the runtime already has.
ServicesSystem* ServicesSystem::Ensure(Runtime& runtime) {
    if (auto* s = runtime.system<ServicesSystem>()) return s;
    return runtime.AddSystem(std::make_unique<ServicesSystem>());
}

}  // namespace Engine
