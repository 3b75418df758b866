/*
 * Starts the headless game with predictable ads and gives ad tests their way to wait for a result.
 * Boot clears the state kept across runs, puts the ad settings into the environment, builds the
 * game and steps it until the first ad refresh is done. Tests call it before anything else here,
 * since the stepping and the accessors need a running game. TearDown undoes the environment, so
 * one test's settings don't reach the next.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/services/AdMediation.h"
#include "foundation/host/QelController.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/ads/QelAds.h"
#include "tests/support/GameHarness.h"

namespace Testing {

// The real game booted headless with the stand-in ads set to an outcome before anything loads; the
// placeholder ad runs half a second.
class AdsTest : public ::testing::Test {
protected:
    void Boot(Engine::AdOutcome outcome = Engine::AdOutcome::Watch) {
        // These statics outlive a game, so they are cleared before the new one is built.
        Qel::AdPlacementRules::ResetRun();
        Qel::AdMessages::ResetRun();
        // As a person would run it: the settings through the environment.
        ::setenv("WATERLINE_AD_OUTCOME", Engine::AdOutcomeName(outcome), 1);
        ::setenv("WATERLINE_AD_DURATION", "0.5", 1);
        ::setenv("WATERLINE_AD_LOAD_DELAY", "0.2", 1);
        ::setenv("WATERLINE_AD_MEDIATION_INIT_DELAY", "0.1", 1);
        game = std::make_unique<GameHarness>(GameHarness::WithoutDrawing());
        game->Step();
        bool refreshed = StepUntil([] { return Qel::QelAds::Instance() && Qel::QelAds::Instance()->adsRefreshed(); }, 300);
        ASSERT_TRUE(refreshed) << "mediation " << Engine::AdMediation::Get().IsInitialized() << " ads " << (Qel::QelAds::Instance() != nullptr)
                               << " preload " << (Qel::QelController::Instance() && Qel::QelController::Instance()->IsAllowedToPreloadAds);
    }
    void TearDown() override {
        // The game goes first, while its settings still exist; the rules are reset last so that
        // nothing done during its shutdown carries over.
        game.reset();
        for (const char* v : {"WATERLINE_AD_OUTCOME", "WATERLINE_AD_DURATION", "WATERLINE_AD_LOAD_DELAY", "WATERLINE_AD_MEDIATION_INIT_DELAY"})
            ::unsetenv(v);
        Qel::AdPlacementRules::ResetRun();
    }
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last step.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            game->Step();
        }
        return done();
    }
    // Both accessors dereference the instance unchecked, so they are valid only after a successful
    // Boot.
    Qel::QelAds& ads() { return *Qel::QelAds::Instance(); }
    Qel::QelController& host() { return *Qel::QelController::Instance(); }

    std::unique_ptr<GameHarness> game;
};

}  // namespace Testing
