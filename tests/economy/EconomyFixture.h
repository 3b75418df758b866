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
        // The store of an earlier game in this process may still be open: boot this one first.
        game->Step(2);
        for (int i = 0; i < 10 && !Dorvel::SecurePrefs::IsInitialized(); ++i) game->Step();
        ASSERT_TRUE(Dorvel::SecurePrefs::IsInitialized());
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<Testing::GameHarness> game;
};

}  // namespace EconomyTesting
