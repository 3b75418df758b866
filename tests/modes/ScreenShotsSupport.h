#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "tests/modes/LivesModeSupport.h"

namespace LivesTesting {

// Pictures of the mode screens, for looking at: a test of this fixture runs only with WATERLINE_SHOTS=DIR
// set (skipped otherwise), once for each of kShotSizes, and writes NAME_WxH.png into DIR.
class ScreenShots : public LivesRun, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("WATERLINE_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "set WATERLINE_SHOTS=DIR to write the pictures";
        folder = dir;
        std::filesystem::create_directories(folder);
    }
    // A run at this picture's size that plays `level` of `gameClass` (none: the home screen).
    Testing::GameHarness::Options ShotOptions(const std::string& gameClass = {}, std::int64_t level = 1) const {
        Testing::GameHarness::Options o;
        o.play = gameClass;
        o.playLevel = level;
        return o;
    }
    // Boots the run and waits until the home screen's start sequence (behind the level) has ended and,
    // unless `ready` says otherwise, the level is ready. Rewarded videos are paid at once when asked to.
    void BootShown(Testing::GameHarness::Options o, bool payVideosAtOnce = true, std::function<bool()> ready = Ready) {
        o.width = GetParam().first;
        o.height = GetParam().second;
        o.settings["adMediationInitDelay"] = "0.1";
        if (payVideosAtOnce)
            Water::Rewards::RewardedVideo::show = [](const Water::Rewards::VideoRequest&, std::function<void()> paid) { paid(); };
        game = std::make_unique<Testing::GameHarness>(o);
        ASSERT_TRUE(StepUntil([&ready] {
            auto* home = Water::MainController::Instance();
            return home && !home->isStarting() && ready();
        }, 900));
    }
    // Steps `frames` frames, then writes the picture.
    void Shot(const std::string& name, int frames = 40) {
        game->Step(frames);
        const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        game->app().SaveScreenshot((folder / (name + "_" + size + ".png")).string());
    }

    std::filesystem::path folder;
};

inline const auto kShotSizes = ::testing::Values(std::pair{1080, 1920}, std::pair{443, 960});

}  // namespace LivesTesting
