#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/services/AdMediation.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServicesSystem.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/Tracker.h"
#include "tests/support/EngineTest.h"

namespace Testing {

// A bare runtime over a fresh data folder, the run-wide state of the host forgotten, test keys as settings.
class HostTest : public EngineTest {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("waterline-host-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::remove(Engine::Platform::DevicePreferencesPathFor(dataDir));
        Engine::Platform::SetDataDirOption(dataDir.string());
        Engine::Settings s;
        s.Set("securePrefsKey", "hostTestEntryKey");
        s.Set("securePrefsSerializeKey", "hostTestFileKey!");
        s.Set("securePrefsFilename", "save.dat");
        s.Set("amazonAppId", "bidding-app");
        s.Set("maxSdkKey", "mediation-key");
        s.Set("maxEifc", "eifc000001");
        s.Set("adjustAppToken", "attribution1");
        s.Set("adjustEvent.af_playsession_1", "tokensession");
        s.Set("adjustEvent.af_days_retained", "tokenretains");
        Engine::Settings::SetActive(std::move(s));
        ResetRun();
        EngineTest::SetUp();
        Engine::ServicesSystem::Ensure(*runtime);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetRun();
        Dorvel::UtcClock::SetSource(nullptr);
        Engine::Platform::SetDataDirOption("");
        // Saves are written in the background: let the last one land before its folder goes.
        Dorvel::SaveFile::Flush();
        std::filesystem::remove_all(dataDir);
        std::filesystem::remove(Engine::Platform::DevicePreferencesPathFor(dataDir));
    }
    static void ResetRun() {
        Dorvel::SecurePrefs::Shutdown();
        Dorvel::RemoteVars::Reset();
        Qel::QelController::ResetRun();
        Qel::Tracker::ResetRun();
        Qel::DDNAExtension::ResetRun();
        Engine::AdMediation::Get().Reset();
        Engine::BiddingNetwork::Get().Reset();
        Engine::Attribution::Get().Reset();
        Engine::PublisherAds::Get().Reset();
        Engine::Haptics::Clear();
    }
    // A new process over the same data folder: a fresh runtime and none of the first run's state.
    void Relaunch() {
        runtime.reset();
        ResetRun();
        EngineTest::SetUp();
        Engine::ServicesSystem::Ensure(*runtime);
    }
    // A host whose links record into the journal; configure runs before its creation.
    Qel::QelController* MakeHost(const std::function<void(Qel::QelController&)>& configure = {}) {
        Engine::GameObject* go = Engine::GameObject::Create("QelController", scene);
        go->SetActive(false);
        auto* host = go->AddComponent<Qel::QelController>();
        Qel::HostLinks& l = host->links;
        l.initializeSession = [this] { journal.push_back("hub session"); };
        l.addReadinessTest = [this](std::function<bool()>) { journal.push_back("hub readiness test"); };
        l.flushLogQueue = [this] { journal.push_back("hub flush"); };
        l.subscribeAdCallbacks = [this] { journal.push_back("ad callbacks"); };
        l.trackAttribution = [this](const std::string& e) { attribution.push_back(e); };
        l.playTimeTotal = [this] { return playTimeTotal; };
        l.currentPlayTimeActive = [this] { return playTimeActive; };
        l.updateUserProperties = [this] { journal.push_back("user properties"); };
        l.forceResetInstantiateTime = [this] { journal.push_back("reset active clock"); };
        if (configure) configure(*host);
        go->SetActive(true);
        return host;
    }
    // The save as it is on disk once every save handed to the background writer has landed.
    std::filesystem::path saveFile() const {
        Dorvel::SaveFile::Flush();
        return dataDir / "save.dat";
    }

    std::filesystem::path dataDir;
    std::vector<std::string> journal;
    std::vector<std::string> attribution;
    std::int64_t playTimeTotal = 0;
    std::int64_t playTimeActive = 0;
};

}  // namespace Testing
