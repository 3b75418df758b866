#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "foundation/prefs/SecurePrefs.h"
#include "tests/support/GameHarness.h"

namespace EconomyTesting {

// The real game booted headless over a fresh data folder, stepped until its store is open and the
// start-up (tunables, wallet, skin catalogue) has run.
class BootedGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Testing::GameHarness>(Testing::GameHarness::WithoutDrawing());
        for (int i = 0; i < 10 && !Dorvel::SecurePrefs::IsInitialized(); ++i) game->Step();
        ASSERT_TRUE(Dorvel::SecurePrefs::IsInitialized());
        game->Step();
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<Testing::GameHarness> game;
};

}  // namespace EconomyTesting
