#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "economy/wallet/Wallet.h"
#include "engine/services/ServiceRecord.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PanelFade.h"
#include "monetisation/ads/QelAds.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MainResult.h"

namespace {

using Entry = Engine::ServiceRecord::Entry;

bool StepUntil(Testing::GameHarness& game, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

void Drag(Testing::GameHarness& game, const std::vector<Engine::Vec2>& world) {
    auto screen = [](Engine::Vec2 p) { return Engine::Camera::main()->WorldToScreenPoint(p); };
    Engine::Input::InjectPointerDown(screen(world.front()));
    game.Step();
    for (size_t i = 1; i < world.size(); ++i)
        for (int k = 1; k <= 10; ++k) {
            Engine::Input::InjectPointerMove(screen(Engine::Vec2::Lerp(world[i - 1], world[i], k / 10.0f)));
            game.Step();
        }
    Engine::Input::InjectPointerUp(screen(world.back()));
    game.Step();
}

bool levelReady() {
    auto* g = Water::GameController::Instance();
    return g && g->isReady();
}

std::string param(const Entry& e, const std::string& key) {
    for (auto& [k, v] : e.parameters)
        if (k == key) return v;
    return "<missing>";
}

// The entries of one service and event, oldest first.
std::vector<Entry> find(const std::vector<Entry>& all, const std::string& service, const std::string& event) {
    std::vector<Entry> out;
    for (auto& e : all)
        if (e.service == service && (e.event == event || param(e, "name") == event)) out.push_back(e);
    return out;
}

// A first level won by its answer and a second one lost leave their events, with their names and
// parameters, in the service record of the data folder.
TEST(LevelEvents, AWonAndALostLevelAreRecorded) {
    ::setenv("WATERLINE_AD_MEDIATION_INIT_DELAY", "0.1", 1);
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    ASSERT_TRUE(StepUntil(game, levelReady, 120));
    game.Step(30);  // the outside services are up before the first stroke

    // Won: the first hint drawn as the player would.
    Water::LevelController* level = Water::LevelController::Instance();
    ASSERT_TRUE(level && level->metadata() && !level->metadata()->data.hints.empty());
    const auto& hint = level->metadata()->data.hints.front();
    std::vector<Engine::Vec2> path;
    for (Engine::Vec2 p : hint.points) path.push_back(Engine::Vec2{hint.position.x, hint.position.y} + Engine::Vec2::Rotate(p, hint.rotation));
    Drag(game, path);
    auto& progress = Water::LevelDirectory::Instance()->progress();
    ASSERT_TRUE(StepUntil(game, [&] { return progress.GetLevelStars(1) > 0; }, 60 * 20));
    ASSERT_TRUE(Testing::PassMainResult(game)) << "the result's Next";
    ASSERT_TRUE(StepUntil(game, [] { return levelReady() && Water::GameController::Instance()->CurrentLevel() == 2; }, 60 * 5));

    // Lost: a short stroke away from the water, then the clock or the water runs out.
    Engine::WeakRef<Water::GameController> second(Water::GameController::Instance());
    Drag(game, {{-4.5f, -8.0f}, {-3.5f, -8.0f}});
    ASSERT_TRUE(StepUntil(game, [&] { return !second; }, 60 * 40)) << "the lost level is played again";
    game.Step(5);
    ::unsetenv("WATERLINE_AD_MEDIATION_INIT_DELAY");

    auto all = Engine::ServiceRecord::ReadAll(game.dataDir() / Engine::ServiceRecord::kFileName);
    ASSERT_FALSE(all.empty());
    std::string seen;
    for (auto& e : all) seen += e.service + " " + e.event + " " + param(e, "name") + "\n";
    SCOPED_TRACE(seen);

    // The hub's events, each with the basic payload.
    auto unlock = find(all, "eventAnalytics", "unlockLevel.1");
    ASSERT_EQ(unlock.size(), 1u);
    for (const char* key : {"playtimeActive", "playtimeTotal", "sendTrackEventOrder", "level", "currentTotalStar"})
        EXPECT_NE(param(unlock[0], key), "<missing>") << key;
    auto unlocked = find(all, "eventAnalytics", "player.unlockLevel");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(param(unlocked[0], "levelUnlock"), "2");
    auto success = find(all, "eventAnalytics", "player.successLevel");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(param(success[0], "totalStar"), "3");
    EXPECT_EQ(param(success[0], "currentTotalStar"), "3");
    EXPECT_NE(param(success[0], "playtimeToSuccess"), "<missing>");
    EXPECT_EQ(find(all, "eventAnalytics", "player.tutorial.1").size(), 1u);
    auto fail = find(all, "eventAnalytics", "player.failLevel");
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_EQ(param(fail[0], "levelFail"), "2");
    EXPECT_EQ(param(fail[0], "failOrder"), "1");
    EXPECT_EQ(param(fail[0], "level"), "2");

    // The typed events of both levels.
    auto started = find(all, "typedAnalytics", "levelStarted");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(param(started[0], "levelID"), "10001");
    EXPECT_EQ(param(started[0], "levelName"), "level_1");
    EXPECT_EQ(param(started[0], "levelType"), "main");
    auto completed = find(all, "typedAnalytics", "levelCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(param(completed[0], "levelID"), "level_ 1");
    EXPECT_EQ(param(completed[0], "stars"), "3");
    auto failed = find(all, "typedAnalytics", "levelFailed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(param(failed[0], "levelID"), "10002");

    // Attribution: the first level's unlock and one attempt per ended level.
    EXPECT_EQ(find(all, "attribution", "unlockLevel.1").size(), 1u);
    EXPECT_EQ(find(all, "attribution", "af_level_attempt").size(), 2u);
}

}  // namespace

namespace {

// A level with a hint bought by a video and two retries: the hub's hint and retry events carry the
// hint, level and retry payloads with their stored orders advancing, the hint is a typed "hintUsed",
// and the video reports what watching cost the player.
TEST(LevelEvents, HintsAndARetryCarryTheirPayloads) {
    Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
    options.playLevel = 8;  // past the free hints of the first levels
    options.settings = {{"adOutcome", "watch"}, {"adDuration", "1"}, {"adLoadDelay", "0.2"}, {"adMediationInitDelay", "0.1"}};
    Testing::GameHarness game(options);
    ASSERT_TRUE(StepUntil(game, levelReady, 120));
    Water::Wallet::AddHints(-Water::Wallet::Hints(), "test");  // no hint in stock: a hint costs a video
    ASSERT_EQ(Water::Wallet::Hints(), 0);

    auto view = [] { return dynamic_cast<Water::Flows::Views::MainFlowView*>(Water::GameController::Instance()->view()); };
    // The button loses its grey once its periodic check sees a video loaded (greyed, a press would
    // only say that no video is ready).
    auto lit = [&] {
        auto* group = view()->buttonHint->GetComponent<Engine::UI::CanvasGroup>();
        return group && group->alpha >= 1.0f;
    };
    ASSERT_TRUE(StepUntil(game, [&] { return lit() && !Water::PanelFade::isFading(); }, 60 * 5));
    ASSERT_TRUE(game.Tap("ButtonHint"));
    ASSERT_TRUE(StepUntil(game, [] { auto* d = Water::DrawController::Instance(); return d && d->IsHintShown(); }, 60 * 8));
    // Retry twice; the hint shown stays shown in the retried level without a second purchase.
    for (int retry = 0; retry < 2; ++retry) {
        Engine::WeakRef<Water::GameController> before(Water::GameController::Instance());
        ASSERT_TRUE(game.Tap("ButtonRetry"));
        ASSERT_TRUE(StepUntil(game, [&] { return !before && levelReady(); }, 60 * 5)) << "Retry opens the level again";
    }
    game.Step(5);

    auto all = Engine::ServiceRecord::ReadAll(game.dataDir() / Engine::ServiceRecord::kFileName);
    std::string seen;
    for (auto& e : all) seen += e.service + " " + e.event + " " + param(e, "name") + "\n";
    SCOPED_TRACE(seen);

    auto hints = find(all, "eventAnalytics", "player.useHint");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(param(hints[0], "hintAmountSpendCoin"), "0");
    EXPECT_EQ(param(hints[0], "hintOrder"), "1");
    EXPECT_EQ(param(hints[0], "level"), "1") << "the basic payload's level is the current main level";
    EXPECT_NE(param(hints[0], "playtimeActive"), "<missing>");
    auto retries = find(all, "eventAnalytics", "player.retryLevel");
    ASSERT_EQ(retries.size(), 2u);
    for (size_t i = 0; i < retries.size(); ++i) {
        EXPECT_EQ(param(retries[i], "totalStar"), "0");
        EXPECT_NE(param(retries[i], "playtimeToSuccess"), "<missing>");
        EXPECT_EQ(param(retries[i], "retryOrder"), std::to_string(i + 1));
    }
    EXPECT_EQ(Dorvel::SecurePrefs::GetLong("TR_hintOrder"), 1);
    EXPECT_EQ(Dorvel::SecurePrefs::GetLong("TR_retryOrder"), 2);

    auto used = find(all, "typedAnalytics", "hintUsed");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(param(used[0], "levelID"), "level_8");
    EXPECT_EQ(param(used[0], "levelName"), "level_8");
    EXPECT_EQ(param(used[0], "levelType"), "main");

    EXPECT_EQ(find(all, "eventAnalytics", "player.watchVideo").size(), 1u);
    auto purchases = find(all, "publisherAnalytics", "purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_NE(param(purchases[0], "spentProduct").find("\"booster\""), std::string::npos) << param(purchases[0], "spentProduct");
}

}  // namespace

namespace {

// Retry on a level past the interstitial's minimum level shows an interstitial, and the level opens
// again under it.
TEST(LevelEvents, RetryShowsAnInterstitial) {
    Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
    options.playLevel = 8;
    options.settings = {{"adOutcome", "watch"}, {"adDuration", "1"}, {"adLoadDelay", "0.2"}, {"adMediationInitDelay", "0.1"}};
    Testing::GameHarness game(options);
    ASSERT_TRUE(StepUntil(game, levelReady, 120));
    // The launch's pacing counts requests; every one shows here.
    Dorvel::RemoteVars::ForceSet("ads", "interstitial_repeat", std::int32_t{1});
    auto* ads = Qel::QelAds::Instance();
    ASSERT_TRUE(StepUntil(game, [&] { return ads->IsInterstitialAdAvailable() && !Water::PanelFade::isFading(); }, 60 * 5));
    ASSERT_TRUE(game.Tap("ButtonRetry"));
    EXPECT_TRUE(StepUntil(game, [&] { return ads->IsWatchingAd(); }, 60 * 2)) << "the interstitial shows";
    ASSERT_TRUE(StepUntil(game, [&] { return !ads->IsWatchingAd() && levelReady(); }, 60 * 6));
    game.Step(2);
    auto all = Engine::ServiceRecord::ReadAll(game.dataDir() / Engine::ServiceRecord::kFileName);
    EXPECT_EQ(find(all, "eventAnalytics", "player.interstitial").size(), 1u);
}

}  // namespace
