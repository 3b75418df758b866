#pragma once
#include <functional>
#include <string>

#include "engine/services/AdMediation.h"
#include "foundation/launcher/ILauncher.h"

namespace Qel {

// The launchers of the outside services. They only hand over identifiers, subscribe and set flags: the
// services start by themselves. The first four do their work once per run (a class-wide flag).

// The bidding ad network, with its app identifier.
class AmazonLauncher : public ILauncher {
public:
    explicit AmazonLauncher(std::string appId) : appId_(std::move(appId)) {}
    float GetProgress() override { return 1; }
    void Launch(Engine::GameObject* go) override;
    static bool IsLaunched() { return isLaunched_; }
    static void ResetRun() { isLaunched_ = false; }

private:
    std::string appId_;
    static inline bool isLaunched_ = false;
};

// The ad mediation service, with its SDK key; the callback receives the service's configuration.
class MaxLauncher : public ILauncher {
public:
    using InitCallback = std::function<void(const Engine::AdMediation::Configuration&)>;
    // eifc: the value of the service's extra parameter "eifc".
    MaxLauncher(std::string sdkKey, std::string eifc) : sdkKey_(std::move(sdkKey)), eifc_(std::move(eifc)) {}
    void SetOnSdkInitialized(InitCallback callback) { onSdkInitialized_ = std::move(callback); }
    float GetProgress() override { return 1; }
    void Launch(Engine::GameObject* go) override;
    static bool IsLaunched() { return isLaunched_; }
    static void ResetRun() { isLaunched_ = false; }

private:
    std::string sdkKey_;
    std::string eifc_;
    InitCallback onSdkInitialized_;
    static inline bool isLaunched_ = false;
};

// Attribution, with its app token. Its flag lets attribution events and session counting through.
class AdjustLauncher : public ILauncher {
public:
    explicit AdjustLauncher(std::string appToken) : appToken_(std::move(appToken)) {}
    void SetIsSandbox(bool sandbox) { isSandbox_ = sandbox; }
    float GetProgress() override { return 1; }
    void Launch(Engine::GameObject* go) override;
    static bool IsLaunched() { return isLaunched_; }
    static void ResetRun() { isLaunched_ = false; }

private:
    std::string appToken_;
    bool isSandbox_ = false;
    static inline bool isLaunched_ = false;
};

// Product analytics. Its flag lets the ad revenue event through.
class FirebaseLauncher : public ILauncher {
public:
    float GetProgress() override { return 1; }
    void Launch(Engine::GameObject* go) override;
    static bool IsLaunched() { return isLaunched_; }
    static void ResetRun() { isLaunched_ = false; }

private:
    static inline bool isLaunched_ = false;
};

// The social network's app events; no once-per-run guard.
class FacebookLauncher : public ILauncher {
public:
    void SetOnInitComplete(std::function<void()> callback) { onInitComplete_ = std::move(callback); }
    float GetProgress() override { return progress_; }
    void Launch(Engine::GameObject*) override { progress_ = 1; }
    // What the social network's SDK would call back once it started.
    void InitCallback();

private:
    std::function<void()> onInitComplete_;
    float progress_ = 0;
};

}  // namespace Qel
