#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/turnon/TurnOnFlow.h"
#include "modes/turnon/TurnOnFlowView.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/PowerItems.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ReplayAnswer.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Flows::TurnOnFlow;
using Water::Flows::Views::TurnOnFlowView;

class TurnOnMode : public LivesTesting::LivesRun {
protected:
    TurnOnFlowView* screen() { return view<TurnOnFlowView>(); }
    TurnOnFlow* rules() {
        auto* level = Water::LevelController::Instance();
        return level ? dynamic_cast<TurnOnFlow*>(level->flow()) : nullptr;
    }
    Water::ReplayContext Context() {
        Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
        return {[this] { game->Step(); }, [attempt] { return attempt && !attempt->IsRetrying(); }, Water::LevelController::Instance(), 24};
    }
    // The level's own stroke, drawn as a player draws it.
    void DrawAnswer() {
        const auto& hint = Water::LevelController::Instance()->metadata()->data.hints.at(0);
        const Engine::Vec2 origin{hint.position.x, hint.position.y};
        Water::ReplayPointer::Drag(Context(), origin + hint.points.front(), origin + hint.points.back(), 24);
    }
    std::vector<Water::Items::PinwheelPower1*> Pinwheels() {
        return Water::LevelController::Instance()->gameObject()->GetComponentsInChildren<Water::Items::PinwheelPower1>();
    }
    static bool Shows(Engine::GameObject* face) { return face && face->activeSelf(); }
    Water::LevelProgress& progress() { return Water::LevelDirectory::Instance()->progress(); }
};

// Each of the five levels is lit by its stroke: the bulbs turn joyful, the level is recorded and the
// next one becomes current, and Next plays it; after the last there is no Next.
TEST_F(TurnOnMode, EveryLevelIsLitByItsStrokeAndTheNextOneLoads) {
    Boot("turn_on", 1);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_TRUE(screen() && rules());
        EXPECT_EQ(screen()->levelText->text(), std::to_string(n) + "/5");
        DrawAnswer();
        EXPECT_EQ(Water::DrawController::Instance()->CurrentDrawMode(), Water::DrawController::DrawMode::Disabled) << "one stroke only";
        ASSERT_TRUE(StepUntil([&] { return screen()->panelWin->activeInHierarchy(); }, 60 * 20));
        for (const auto& bulb : rules()->lightBulbs()) EXPECT_TRUE(Shows(bulb->faceJolvy));
        EXPECT_FLOAT_EQ(screen()->powerBar->value(), screen()->powerBar->maxValue());
        EXPECT_EQ(progress().GetLevelStars("turn_on", n), 1);
        EXPECT_EQ(progress().GetLevelCurrent("turn_on"), std::min(n + 1, 5));
        if (n == 5) break;
        Engine::WeakRef<Water::GameController> won(Water::GameController::Instance());
        Click(screen()->buttonNext->gameObject());
        ASSERT_TRUE(StepUntil([&] { return !won && Ready() && rules(); }, 600));
        EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), n + 1);
    }
    EXPECT_FALSE(screen()->buttonNext->gameObject()->activeInHierarchy());
}

// The bulbs follow the bar against the pinwheels' total: sad up to a half, excited below the whole,
// joyful and won at it. The bar rises at 100 a second whatever the power jumps to.
TEST_F(TurnOnMode, TheBulbsFollowThePowerBar) {
    Boot("turn_on", 1);
    Water::LevelController::Instance()->StartSimulation();
    auto wheels = Pinwheels();
    ASSERT_EQ(wheels.size(), 1u);
    const float max = rules()->maxPower();
    ASSERT_EQ(max, 360.0f);
    wheels[0]->power = max;
    game->Step(30);
    EXPECT_NEAR(rules()->barValue(), 50.0f, 2.0f) << "half a second at 100 a second";
    wheels[0]->power = 0;
    game->Step(60);
    struct Case {
        float share;
        const char* face;
    };
    for (const Case& c : {Case{0.4f, "sad"}, Case{0.8f, "excited"}, Case{1.0f, "jolvy"}}) {
        SCOPED_TRACE(c.face);
        wheels[0]->power = c.share * max;  // a change restarts the 5 s clock
        game->Step(60 * 2);
        EXPECT_NEAR(rules()->barValue(), c.share * max, 0.5f);
        for (const auto& bulb : rules()->lightBulbs()) {
            EXPECT_EQ(Shows(bulb->faceSad), std::string(c.face) == "sad");
            EXPECT_EQ(Shows(bulb->faceExcited), std::string(c.face) == "excited");
            EXPECT_EQ(Shows(bulb->faceJolvy), std::string(c.face) == "jolvy");
        }
    }
    EXPECT_TRUE(Water::GameController::Instance()->IsCompleted());
}

// Without a stroke no power comes; the clock runs out and the level is retried, unrecorded.
TEST_F(TurnOnMode, NoStrokeRunsOutTheClock) {
    Boot("turn_on", 1);
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    Water::LevelController::Instance()->StartSimulation();
    ASSERT_TRUE(StepUntil([&] { return screen()->panelTimer->activeInHierarchy(); }, 60 * 4)) << "the countdown";
    ASSERT_TRUE(StepUntil([&] { return !first && Ready(); }, 60 * 10));
    EXPECT_EQ(progress().GetLevelStars("turn_on", 1), 0);
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 1);
}

}  // namespace
