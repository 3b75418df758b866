#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/AdMediation.h"

namespace Qel {

// What the host calls in the layers above it (the event hub, the attribution wrapper, the typed-event
// facade, the web-portal bridge and the ads half of the host object). Those layers install these when
// the boot objects are made; a link left empty does nothing (an integer link answers 0).
struct HostLinks {
    // Event hub.
    std::function<void()> initializeSession;
    std::function<void(std::function<bool()>)> addReadinessTest;
    std::function<void()> flushLogQueue;
    std::function<std::int64_t()> currentPlayTimeActive;  // ticks of the current session
    std::function<std::int64_t()> playTimeTotal;          // ticks since the install's first session
    std::function<void()> forceResetInstantiateTime;
    std::function<void()> updateUserProperties;
    // Attribution wrapper: a milestone by its event name ("af_playsession_1", "af_days_retained", ...).
    std::function<void(const std::string&)> trackAttribution;
    // Typed-event facade.
    std::function<bool()> ddnaIsInitialized;
    std::function<void()> ddnaInit;
    // Web-portal bridge.
    std::function<void()> tavuInit;
    // Ads half: the fifteen mediation callbacks (creation step 19), its part of the mediation-initialised
    // handler (app-open handlers, the RefreshAllAds schedule), and the debugger sequence of debug builds.
    std::function<void()> subscribeAdCallbacks;
    std::function<void(const Engine::AdMediation::Configuration&)> onMediationInitialized;
    std::function<void(float delaySeconds)> startMediationDebugger;
};

}  // namespace Qel
