/*
 * Fills the host's table of callbacks, so that the host reaches tracking, attribution and ads
 * through plain functions instead of their classes. Call it once: a second call replaces the links
 * but adds the analytics listener again.
 */
#include "monetisation/MonetisationLinks.h"

#include "engine/core/Object.h"
#include "engine/services/OutsideServices.h"
#include "foundation/host/QelController.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/ads/QelAds.h"
#include "monetisation/analytics/Tracker.h"

namespace Qel {

void InstallMonetisationLinks(QelController& host, QelAds& ads) {
    HostLinks& l = host.links;
    // The event hub's analytics sink: every event that leaves the hub is recorded by the stand-in.
    Tracker::onEventLogged().AddListener([](const std::string& name, const Tracker::Payload& payload) {
        Engine::EventAnalytics::Get().LogMap(name, payload);
    });
    l.initializeSession = [] {
        Tracker::Instance();  // the hub object must exist for it to be ready
        Tracker::InitializeSession();
    };
    l.addReadinessTest = [](std::function<bool()> test) { Tracker::AddReadinessTest(std::move(test)); };
    // Does nothing while the tracker is not ready and leaves the queue intact, so the host may
    // call it early and repeat it later.
    l.flushLogQueue = [] { Tracker::FlushLogQueue(); };
    l.currentPlayTimeActive = [] { return Tracker::CurrentPlayTimeActive(); };
    l.playTimeTotal = [] { return Tracker::PlayTimeTotal(); };
    l.forceResetInstantiateTime = [] { Tracker::ForceResetInstantiateTime(); };
    l.updateUserProperties = [] { Tracker::UpdateUserProperties(); };
    // Passes the name only; the optional completion callback of TrackEvent is not reachable
    // through this link.
    l.trackAttribution = [](const std::string& name) { AdjustExtension::TrackEvent(name); };
    l.ddnaIsInitialized = [] { return DDNAExtension::IsInitialized(); };
    l.ddnaInit = [] { DDNAExtension::Init(); };
    // The links may outlive the ads component. Each of the three lambdas below holds its own copy
    // of this reference and does nothing once the component is gone.
    Engine::WeakRef<QelAds> weak(&ads);
    l.subscribeAdCallbacks = [weak] {
        if (auto* a = weak.get()) a->SubscribeMediationCallbacks();
    };
    l.onMediationInitialized = [weak](const Engine::AdMediation::Configuration& c) {
        if (auto* a = weak.get()) a->OnMediationInitialized(c);
    };
    l.startMediationDebugger = [weak](float delay) {
        if (auto* a = weak.get()) a->StartMediationDebugger(delay);
    };
}

}  // namespace Qel
