// Pictures of the Zed'u Zizor level screen (ScreenShots: only with WATERLINE_SHOTS=DIR set).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Selectable.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/ReplayAnswer.h"
#include "tests/modes/ScreenShotsSupport.h"

namespace {

using Water::Flows::Views::DontDropFlowView;

// Each test boots a level, replays its stored taps through the pointer and takes a picture at set
// moments. The harness is dropped with game.reset() before the next level is booted, so a single
// game is alive at a time.
class DontDropScreens : public LivesTesting::ScreenShots {
protected:
    void BootLevel(std::int64_t level) { BootShown(ShotOptions("dont_drop", level)); }
    // Tied to the level alive at the time of the call: the weak reference turns false when that
    // level is destroyed, which tells the replay to stop. After a reload a new context is needed,
    // as the raw pointer in it would be stale.
    Water::ReplayContext Context() {
        Engine::WeakRef<Water::LevelController> level(Water::LevelController::Instance());
        return {[this] { game->Step(); }, [level] { return bool(level); }, level.get(), 24};
    }
    // The level's taps; `last` false stops before the last one.
    void PlayTaps(bool last = true) {
        Water::ReplayContext c = Context();
        auto taps = c.level->metadata()->data.taps;
        for (size_t i = 0; i < taps.size(); ++i) {
            // Waits are stored in seconds and played as steps at 60 a second, so 0.5 becomes 30
            // steps.
            Water::ReplayPointer::Wait(c, static_cast<int>(std::lround(taps[i].wait * 60)));
            if (!last && i + 1 == taps.size()) return;
            Water::ReplayPointer::Tap(c, taps[i].point);
        }
    }
    DontDropFlowView* screen() { return view<DontDropFlowView>(); }
    // Looks the view up again on each call because a reload replaces it. A panel counts as shown
    // once the screen fade has also ended, so a picture is not taken through the fade.
    bool Shown(Engine::GameObject* (DontDropFlowView::*panel)) {
        DontDropFlowView* v = screen();
        return v && (v->*panel)->activeInHierarchy() && !Water::PanelFade::isFading();
    }
};

TEST_P(DontDropScreens, HudWinAndLoss) {
    BootLevel(1);
    Shot("dont_drop_hud_tutorial", 90);
    PlayTaps();
    Shot("dont_drop_countdown", 40);
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelResult); }, 600));
    Shot("dont_drop_result", 180);
    game.reset();

    BootLevel(4);
    screen()->ShowHint();
    Shot("dont_drop_hint_labels", 60);
    game->Step(60);
    // Taken before the losing tap. The wait below needs this controller gone as well as Ready(),
    // since Ready() alone could still be answered by the lost attempt.
    Engine::WeakRef<Water::GameController> lost(Water::GameController::Instance());
    Water::ReplayPointer::Tap(Context(), {2.9f, -1.5f});  // the tub's floor: its water falls on the plate
    Shot("dont_drop_loss", 20);
    ASSERT_TRUE(StepUntil([&] { return !lost && Ready(); }, 600));
    // Builds a fresh context inside, so the taps go to the reloaded level.
    PlayTaps();
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelResult); }, 600));
    Shot("dont_drop_result_bonus", 200);
    game.reset();

    BootLevel(10);
    PlayTaps();
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelLevel10); }, 900));
    Shot("dont_drop_level10", 120);
    game.reset();

    BootLevel(20);
    PlayTaps();
    ASSERT_TRUE(StepUntil([&] { return Shown(&DontDropFlowView::panelLevel20); }, 900));
    Shot("dont_drop_level20", 120);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DontDropScreens, LivesTesting::kShotSizes);

}  // namespace
