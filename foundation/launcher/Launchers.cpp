/*
 * Implements the start-up steps: each hands its identifiers to a service, or only raises the flag
 * that marks it as launched. Apart from the social network's, progress is a constant 1, so those
 * steps do not hold a wave back.
 */
#include "foundation/launcher/Launchers.h"

#include "engine/core/Log.h"
#include "engine/services/OutsideServices.h"

namespace Qel {

void AmazonLauncher::Launch(Engine::GameObject*) {
    if (isLaunched_) return;
    Engine::BiddingNetwork::Get().Initialize(appId_);
    isLaunched_ = true;
    Engine::Log::Info("AmazonLauncher");
}

void MaxLauncher::Launch(Engine::GameObject*) {
    if (isLaunched_) return;
    auto& mediation = Engine::AdMediation::Get();
    if (onSdkInitialized_) {
        // The listener owns a copy of the callback, so it does not depend on this launcher staying
        // alive. It is added before the SDK key is handed over.
        InitCallback callback = onSdkInitialized_;
        mediation.onSdkInitialized.AddListener([callback](const Engine::AdMediation::Configuration& c) { callback(c); });
    }
    mediation.SetSdkKey(sdkKey_);
    mediation.SetExtraParameter("eifc", eifc_);
    mediation.SetVerboseLogging(true);
    isLaunched_ = true;
    Engine::Log::Info("Entrooooooooooooooooooooooooooooooooooooooo.........");
}

void AdjustLauncher::Launch(Engine::GameObject*) { isLaunched_ = true; }

void FirebaseLauncher::Launch(Engine::GameObject*) {
    if (isLaunched_) return;
    isLaunched_ = true;
    Engine::Log::Info("FirebaseLauncher");
}

void FacebookLauncher::InitCallback() {
    auto& social = Engine::SocialNetwork::Get();
    if (social.IsInitialized()) {
        if (onInitComplete_) onInitComplete_();
        social.ActivateApp();
    } else {
        Engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
    // Set on failure too, so that a failed start does not stall the chain.
    progress_ = 1;
}

}  // namespace Qel
