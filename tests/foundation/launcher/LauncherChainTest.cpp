/*
 * Launches waves of launchers through EzLauncher and checks the progress it reports, frame by
 * frame, until a wave is complete. Launch starts the launchers at once, while reports come only
 * from later frames, so the tests call Frames before reading them. The ad mediation object is
 * driven by Poll with explicit times instead.
 */
#include <gtest/gtest.h>

#include "engine/services/AdMediation.h"
#include "engine/services/OutsideServices.h"
#include "foundation/launcher/EzLauncher.h"
#include "foundation/launcher/Launchers.h"
#include "tests/support/EngineTest.h"

using namespace Qel;

namespace {

// A launcher whose progress the test sets by hand, so a wave can be held unfinished for as many
// frames as needed.
class Partial : public ILauncher {
public:
    float progress = 0;
    int launches = 0;
    float GetProgress() override { return progress; }
    void Launch(Engine::GameObject*) override { ++launches; }
};

class LauncherChainTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // EzLauncher, the run-once launchers and both services keep static state. Without these
        // resets the counts of one would depend on which tests ran earlier.
        EzLauncher::Reset();
        AmazonLauncher::ResetRun();
        MaxLauncher::ResetRun();
        Engine::BiddingNetwork::Get().Reset();
        Engine::AdMediation::Get().Reset();
        EzLauncher::onProgress().AddListener([this](float p) { reports.push_back(p); });
    }
    void TearDown() override {
        EzLauncher::Reset();
        EngineTest::TearDown();
    }
    std::vector<float> reports;
};

TEST_F(LauncherChainTest, AWaveOfTwoReportsOneOnceAndStops) {
    auto amazon = std::make_shared<AmazonLauncher>("app-id");
    EzLauncher::Launch({amazon, amazon});
    EXPECT_EQ(Engine::BiddingNetwork::Get().initializeCount(), 1) << "the same launcher twice does its work once";
    EXPECT_TRUE(reports.empty()) << "nothing before the chain's first update";
    Frames(3);
    EXPECT_EQ(reports, std::vector<float>{1.0f});
    // Progress is kept as a sum and reported as a mean: the same launcher listed twice gives 1 + 1
    // = 2 out of 2, reported as 1.0.
    EXPECT_EQ(EzLauncher::CurrentProgress(), 2.0f);
    EXPECT_EQ(EzLauncher::TotalProgress(), 2.0f);
    ASSERT_TRUE(EzLauncher::instance());
    EXPECT_EQ(EzLauncher::instance()->gameObject()->name(), "EzLauncher");
}

TEST_F(LauncherChainTest, EmptyWaveNeverReportsAndASlowLauncherReportsTheMean) {
    EzLauncher::Launch({});
    Frames(3);
    EXPECT_TRUE(reports.empty());
    auto slow = std::make_shared<Partial>();
    auto done = std::make_shared<FirebaseLauncher>();
    EzLauncher::Launch({done, slow});
    EXPECT_EQ(slow->launches, 1);
    Frames(2);
    // One launcher at 1 and one at 0 give 0.5. It is reported on each frame even when unchanged,
    // until the mean reaches 1; that value is sent once, so two more frames add only a third
    // report.
    EXPECT_EQ(reports, (std::vector<float>{0.5f, 0.5f}));
    slow->progress = 1;
    Frames(2);
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(LauncherChainTest, MaxLauncherHandsOverItsKeyAndSubscribesOnce) {
    int initialised = 0;
    auto max = std::make_shared<MaxLauncher>("sdk-key", "eifcValue1");
    max->SetOnSdkInitialized([&](const Engine::AdMediation::Configuration&) { ++initialised; });
    EzLauncher::Launch({max});
    EzLauncher::Launch({max});
    auto& m = Engine::AdMediation::Get();
    EXPECT_EQ(m.extraParameters().at("eifc"), "eifcValue1");
    EXPECT_TRUE(m.verboseLogging());
    // Set after both launches but before the first Poll, which is early enough to take effect. A
    // second subscription would make the count 2.
    m.SetInitDelay(0);
    m.Poll(1.0);
    EXPECT_EQ(initialised, 1);
}

TEST(AdMediationTest, InitialisesAfterItsDelayOrNever) {
    auto& m = Engine::AdMediation::Get();
    m.Reset();
    int notices = 0;
    m.onSdkInitialized.AddListener([&](const Engine::AdMediation::Configuration&) { ++notices; });
    m.SetInitDelay(1.5);
    m.Poll(10.0);  // no key yet: not started
    m.SetSdkKey("key");
    m.Poll(20.0);
    // The delay runs from the first Poll that finds a key, so it ends at 20.0 + 1.5 = 21.5 and
    // 21.4 is too early. Had the keyless Poll at 10.0 started it, the notice would have come at
    // 20.0.
    m.Poll(21.4);
    EXPECT_EQ(notices, 0);
    m.Poll(21.5);
    m.Poll(30.0);
    EXPECT_EQ(notices, 1);
    m.Reset();
    m.SetSdkKey("key");
    // A negative delay means initialisation never happens, however late the Poll.
    m.SetInitDelay(-1);
    m.Poll(0);
    m.Poll(1e6);
    EXPECT_FALSE(m.IsInitialized());
    m.Reset();
}

}  // namespace
