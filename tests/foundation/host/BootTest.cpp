/*
 * Creates the boot objects the way the first scene does and follows one start-up from creation to
 * the first counted session. The checks come in stages: what has to hold as soon as
 * CreateBootObjects returns, what needs frames for mediation and the launcher chain, and what a
 * later switch to the new menu changes. HostTest supplies the data folder, the keys and the event
 * tokens.
 */
#include <gtest/gtest.h>

#include "engine/services/ServicesSystem.h"
#include "monetisation/ads/QelAds.h"
#include "monetisation/analytics/Tracker.h"
#include "shell/AppController.h"
#include "shell/Boot.h"
#include "tests/foundation/host/HostFixture.h"

using namespace Qel;
using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;

namespace {

class BootTest : public Testing::HostTest {};

// The boot objects as the first scene makes them: the app's defaults are registered inside the host's
// creation, analytics wait for the launcher chain, and the second wave counts the first session.
TEST_F(BootTest, TheBootObjectsRunTheWholeStartUp) {
    Engine::AdMediation::Get().Reset();
    Engine::GameObject* go = Water::CreateBootObjects(scene);
    // Set before any frame has run, so mediation reports early in the 90 frames below and the
    // second wave gets its turn.
    Engine::AdMediation::Get().SetInitDelay(0.05);
    ASSERT_TRUE(go);
    auto* host = go->GetComponent<QelController>();
    auto* ads = go->GetComponent<QelAds>();
    ASSERT_TRUE(host && ads && Water::AppController::Instance());
    EXPECT_EQ(RemoteVars::Get<std::string>("levelVariant"), "b");
    EXPECT_EQ(RemoteVars::Get<int>("BossLevel_reward_coins"), 250);
    EXPECT_FLOAT_EQ(RemoteVars::Get<float>("game", "sim_max_duration"), 5.0f);
    EXPECT_TRUE(Water::AppController::IsBossLevelEnabled());
    EXPECT_FALSE(Water::AppController::IsNewMenuActive());
    // The subscriptions are kept in the order they were made, which is what the first and last
    // entries check.
    EXPECT_EQ(ads->subscriptions().size(), 15u);
    EXPECT_EQ(ads->subscriptions().front(), "interstitial hidden");
    EXPECT_EQ(ads->subscriptions().back(), "banner revenue paid");
    EXPECT_TRUE(SecurePrefs::HasKey("TRB_FirstSessionTime"));
    EXPECT_TRUE(Tracker::IsReady());

    std::vector<std::string> sent;
    Tracker::onEvent().AddListener([&](const std::string& name, const Tracker::Payload&) { sent.push_back(name); });
    Frames(90);  // past the mediation delay and the 1 s ad refresh
    EXPECT_TRUE(host->IsImportantSDKsInitialized);
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 1);
    ASSERT_FALSE(Engine::Attribution::Get().events().empty());
    // The fixture's settings map af_playsession_1 to this token, so the event reached the
    // attribution service under its token and not under its name.
    EXPECT_EQ(Engine::Attribution::Get().events().front().token, "tokensession");
    EXPECT_TRUE(ads->adsRefreshed());
    EXPECT_EQ(Engine::BiddingNetwork::Get().bidRequests().size(), 2u);
    EXPECT_TRUE(DDNAExtension::IsInitialized());

    Water::AppController::Instance()->ForceNewUX();
    EXPECT_TRUE(Water::AppController::IsNewMenuActive());
    // saveFile() waits for the background writer first, so the check does not race with the save.
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

}  // namespace
