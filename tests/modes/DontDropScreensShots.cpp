// Pictures of the Zed'u Zizor level screen, for looking at: runs only with WATERLINE_SHOTS=DIR set
// (skipped otherwise), at 1080x1920 and 443x960.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/ui/Selectable.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/ReplayAnswer.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Flows::Views::DontDropFlowView;

class DontDropScreens : public LivesTesting::LivesRun, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("WATERLINE_SHOTS");
        if (!dir || !*dir) GTEST_SKIP() << "set WATERLINE_SHOTS=DIR to write the pictures";
        folder = dir;
        std::filesystem::create_directories(folder);
    }
    void BootShown(std::int64_t level) {
        Testing::GameHarness::Options o;
        o.play = "dont_drop";
        o.playLevel = level;
        o.width = GetParam().first;
        o.height = GetParam().second;
        o.settings["adMediationInitDelay"] = "0.1";
        Water::Rewards::RewardedVideo::show = [](const Water::Rewards::VideoRequest&, std::function<void()> paid) { paid(); };
        game = std::make_unique<Testing::GameHarness>(o);
        ASSERT_TRUE(StepUntil([] {
            auto* home = Water::MainController::Instance();
            return Ready() && home && !home->isStarting();
        }, 900));
    }
    void Shot(const std::string& name, int frames = 40) {
        game->Step(frames);
        const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        game->app().SaveScreenshot((folder / (name + "_" + size + ".png")).string());
    }
    Water::ReplayContext Context() {
        Engine::WeakRef<Water::LevelController> level(Water::LevelController::Instance());
        return {[this] { game->Step(); }, [level] { return bool(level); }, level.get(), 24};
    }
    // The level's taps; `last` false stops before the last one.
    void PlayTaps(bool last = true) {
        Water::ReplayContext c = Context();
        auto taps = c.level->metadata()->data.taps;
        for (size_t i = 0; i < taps.size(); ++i) {
            Water::ReplayPointer::Wait(c, static_cast<int>(std::lround(taps[i].wait * 60)));
            if (!last && i + 1 == taps.size()) return;
            Water::ReplayPointer::Tap(c, taps[i].point);
        }
    }
    DontDropFlowView* screen() { return view<DontDropFlowView>(); }
    bool Shown(Engine::GameObject* (DontDropFlowView::*panel)) {
        DontDropFlowView* v = screen();
        return v && (v->*panel)->activeInHierarchy() && !Water::PanelFade::isFading();
    }
    std::filesystem::path folder;
};

TEST_P(DontDropScreens, HudWinAndLoss) {
    BootShown(1);
    Shot("dont_drop_hud_tutorial", 90);
    PlayTaps();
    Shot("dont_drop_countdown", 40);
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelResult); }, 600));
    Shot("dont_drop_result", 180);
    game.reset();

    BootShown(4);
    screen()->ShowHint();
    Shot("dont_drop_hint_labels", 60);
    game->Step(60);
    Engine::WeakRef<Water::GameController> lost(Water::GameController::Instance());
    Water::ReplayPointer::Tap(Context(), {2.9f, -1.5f});  // the tub's floor: its water falls on the plate
    Shot("dont_drop_loss", 20);
    ASSERT_TRUE(StepUntil([&] { return !lost && Ready(); }, 600));
    PlayTaps();
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelResult); }, 600));
    Shot("dont_drop_result_bonus", 200);
    game.reset();

    BootShown(10);
    PlayTaps();
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelLevel10); }, 900));
    Shot("dont_drop_level10", 120);
    game.reset();

    BootShown(20);
    PlayTaps();
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelLevel20); }, 900));
    Shot("dont_drop_level20", 120);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DontDropScreens, ::testing::Values(std::make_pair(1080, 1920), std::make_pair(443, 960)));

}  // namespace
