/*
 * Feeds pointer events into the engine's input and checks the lines, colliders, mass and ink that
 * the draw controller makes of them. Places are given in world units and turned into screen
 * positions by Screen. Injected events are acted on when Frames runs, so a test that wants two
 * events in one frame leaves out the Frames between them. Hints, their replay and played strokes
 * go through the same pointer path. The shape test at the end needs no play field and makes its
 * own runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Hint.h"
#include "puzzle/drawing/HintReplay.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/drawing/StrokePlayer.h"
#include "puzzle/level/LevelController.h"
#include "tests/puzzle/support/PlayFieldTest.h"

using Water::DrawController;
using Water::Line;

namespace {

class DrawControllerTest : public Testing::PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        draw = DrawController::Instance();
        // Stops the set-up before the listeners below would use a null controller.
        ASSERT_NE(draw, nullptr);
        // The counts cover the whole test; clearing the lines does not reset them.
        draw->onDrawBegin.AddListener([this] { ++began; });
        draw->onDrawEnded.AddListener([this] { ++ended; });
        Frames();
    }
    // A static board centred at `at` (world units).
    void Wall(Engine::Vec2 at, Engine::Vec2 size) {
        Engine::GameObject* go = Engine::GameObject::Create("Wall", scene);
        go->transform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    }
    // A level object with the given metadata record, so the controller has hints to show.
    Water::LevelController* Level(const std::string& metadata) {
        Engine::GameObject* go = Engine::GameObject::Create("Level", scene);
        auto* level = go->AddComponent<Water::LevelController>();
        level->Deserialize("Metadata|0 0 0 1 1|" + metadata);
        return level;
    }
    // The controller keeps the line and this only borrows it. It is null when there are no lines,
    // so tests check it before use.
    Line* LastLine() { return draw->lines().empty() ? nullptr : draw->lines().back().get(); }
    float Width() const { return draw->lineRenderer->startWidth; }

    DrawController* draw = nullptr;
    int began = 0, ended = 0;
};

TEST_F(DrawControllerTest, ATapOnEmptySpaceMakesADotLine) {
    // Press and release at one point give no segment. The line still gets one square collider as
    // wide as the pen and the small mass of 0.001, and it costs no ink.
    Stroke({{1, 1}, {1, 1}});
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->colliders.size(), 1u);
    EXPECT_EQ(line->colliders[0]->size(), (Engine::Vec2{Width(), Width()}));
    EXPECT_TRUE(line->rb->simulated());
    EXPECT_FLOAT_EQ(line->rb->mass(), 0.001f);
    EXPECT_FLOAT_EQ(draw->InkUsed(), 0);
}

TEST_F(DrawControllerTest, APressOnABodyStartsNoStrokeButSlidingOffItDoes) {
    Wall({0, 0}, {2, 2});
    Frames();
    // The wall reaches from -1 to 1 on both axes, so this stroke stays inside it from press to
    // release.
    Stroke({{0, 0}, {0.5f, 0}});
    EXPECT_EQ(began, 0);
    EXPECT_EQ(draw->lines().size(), 0u);
    // This one leaves the wall at x = 1, so the line covers only about 1 to 2 and its body lies
    // beyond 1.
    Stroke(Segment({0, 0}, {2, 0}));
    EXPECT_EQ(began, 1) << "the stroke begins where the empty space begins";
    ASSERT_NE(LastLine(), nullptr);
    EXPECT_GT(LastLine()->rb->position().x, 1.0f);
}

TEST_F(DrawControllerTest, InkCountsAcceptedSegmentsOnlyAndTheLineKeepsItsDrawnPlace) {
    Stroke(Segment({-3, 2}, {-1, 2}));
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    // The stroke is 2 long and so costs about 2 ink. The body sits at its middle, (-2, 2), and the
    // mass is about half the length, which is 1.
    EXPECT_NEAR(draw->InkUsed(), 2.0f, 0.05f);
    EXPECT_NEAR(line->rb->position().x, -2, 1e-3f);
    EXPECT_NEAR(line->rb->position().y, 2, 1e-3f);
    // The extreme start values let the first collider set both ends. A line without colliders
    // would keep them and fail the checks below.
    float leftmost = 1e9f, rightmost = -1e9f;
    for (auto* c : line->colliders) {
        EXPECT_TRUE(c->enabled());
        leftmost = std::min(leftmost, c->transform()->position().x);
        rightmost = std::max(rightmost, c->transform()->position().x);
    }
    EXPECT_NEAR(leftmost, -3, 0.1f);
    EXPECT_NEAR(rightmost, -1, 0.1f);
    EXPECT_NEAR(line->rb->mass(), 1.0f, 0.03f);

    // A stroke through a wall: the segments inside it are refused and cost nothing.
    Wall({2, -2}, {0.4f, 3});
    Frames();
    // Ink adds up over strokes, so the second one is measured by the difference. The wall is 0.4
    // wide around x = 2 and begins at 1.8, which is what the stroke from 0 may cost.
    float before = draw->InkUsed();
    Stroke(Segment({0, -2}, {4, -2}));
    EXPECT_NEAR(draw->InkUsed() - before, 1.8f, 0.15f) << "only the part before the wall is drawn";
    // After the release neither a current line nor a preview point may be left over, although part
    // of the stroke was refused.
    EXPECT_EQ(draw->CurrentLine(), nullptr);
    EXPECT_EQ(draw->lineRenderer->positionCount(), 0);
    EXPECT_EQ(draw->invalidLineRenderer->positionCount(), 0);
}

TEST_F(DrawControllerTest, InvalidOnlyShowsTheRefusalAndStillEndsTheStroke) {
    draw->SetDrawMode(DrawController::DrawMode::InvalidOnly);
    Engine::Input::InjectPointerDown(Screen({0, 3}));
    Frames();
    Engine::Input::InjectPointerMove(Screen({1, 3}));
    Frames();
    // Checked while the pointer is still down, because the preview is emptied when a stroke ends.
    // Its two points span the refused segment.
    EXPECT_EQ(draw->invalidLineRenderer->positionCount(), 2);
    Engine::Input::InjectPointerUp(Screen({1, 3}));
    Frames();
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    // The line exists but holds only its starting point: each segment was refused, so there is no
    // collider, no ink and just the smallest mass.
    EXPECT_TRUE(line->colliders.empty());
    EXPECT_EQ(line->lineRenderer->positionCount(), 1);
    EXPECT_FLOAT_EQ(line->rb->mass(), 0.001f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(draw->InkUsed(), 0);
}

TEST_F(DrawControllerTest, AStrokeEndsAtItsReleaseWhateverThePointerDoesLaterInTheFrame) {
    // Release, then a move; and release, then the press of the next stroke, each within one frame.
    struct Case {
        const char* name;
        bool pressAgain;
    };
    for (Case c : {Case{"move after release", false}, Case{"next press after release", true}}) {
        SCOPED_TRACE(c.name);
        // Without this, front() in the second case would still be a line from the first.
        draw->ClearLines();
        Engine::Input::InjectPointerDown(Screen({-3, 1}));
        Frames();
        Engine::Input::InjectPointerMove(Screen({-1, 1}));
        Frames();
        // No Frames call stands between this release and the event after it, so the controller has
        // to handle both in the same frame.
        Engine::Input::InjectPointerUp(Screen({-1, 1}));
        if (c.pressAgain) Engine::Input::InjectPointerDown(Screen({3, -2}));
        else Engine::Input::InjectPointerMove(Screen({3, -2}));
        Frames();
        ASSERT_GE(draw->lines().size(), 1u);
        Line* first = draw->lines().front().get();
        ASSERT_NE(first, nullptr);
        ASSERT_GT(first->lineRenderer->positionCount(), 0);
        // The renderer's points are relative to the body, so the body's position is added to get
        // the world position. It must be the release at (-1, 1), not the later pointer place (3,
        // -2).
        Engine::Vec2 end = first->rb->position() + first->lineRenderer->GetPosition(first->lineRenderer->positionCount() - 1);
        EXPECT_NEAR(end.x, -1, 0.01f) << "the first stroke ends at its release";
        EXPECT_NEAR(end.y, 1, 0.01f);
        if (c.pressAgain) {
            // Carries the second stroke on and releases it, so that it becomes a line and the
            // pointer is up again at the end.
            Engine::Input::InjectPointerMove(Screen({3, -1}));
            Frames();
            Engine::Input::InjectPointerUp(Screen({3, -1}));
            Frames();
            ASSERT_EQ(draw->lines().size(), 2u) << "the second press makes a stroke of its own";
            EXPECT_NEAR(draw->lines().back()->rb->position().x, 3, 0.1f);
        }
    }
}

TEST_F(DrawControllerTest, ForcedEndWhileDisabledLeavesTheStrokeRunning) {
    Engine::Input::InjectPointerDown(Screen({0, 3}));
    Frames();
    ASSERT_NE(draw->CurrentLine(), nullptr);
    draw->SetDrawMode(DrawController::DrawMode::Disabled);
    // Passing true asks for the stroke to end at once. While drawing is disabled the call has no
    // effect on the stroke; the same call after enabling ends it, and the single ended event shows
    // that the first one raised none.
    draw->UpdateDrawings(true);
    EXPECT_NE(draw->CurrentLine(), nullptr);
    draw->SetDrawMode(DrawController::DrawMode::Enabled);
    draw->UpdateDrawings(true);
    EXPECT_EQ(draw->CurrentLine(), nullptr);
    EXPECT_EQ(ended, 1);
}

TEST_F(DrawControllerTest, ACrossedHintBecomesALineWhereItIsDrawnRotationIncluded) {
    Water::LevelController* level = Level(
        R"({"ink":5,"hints":[{"position":{"x":1,"y":2,"z":0},"rotation":90,"points":[{"x":0,"y":0},{"x":1,"y":0}]}]})");
    draw->Hint();
    ASSERT_EQ(draw->hints().size(), 1u);
    EXPECT_TRUE(draw->IsHintShown());
    Frames();
    // A short stroke across the hint, which runs from (1, 2) up to (1, 3).
    Stroke(Segment({0.7f, 2.5f}, {1.3f, 2.5f}));
    ASSERT_EQ(draw->lines().size(), 1u) << "the drawn line gives way to the hint's line";
    Line* line = LastLine();
    EXPECT_NEAR(line->transform()->position().x, 1, 1e-4f);
    EXPECT_NEAR(line->transform()->position().y, 2, 1e-4f);
    EXPECT_NEAR(line->transform()->rotation(), 90, 1e-3f);
    ASSERT_EQ(line->colliders.size(), 1u);
    // The hint's middle is (0.5, 0) in its own space. Turned by 90 degrees it becomes (0, 0.5),
    // and added to (1, 2) it gives (1, 2.5).
    Engine::Vec2 mid = line->colliders[0]->transform()->position();
    EXPECT_NEAR(mid.x, 1, 1e-3f);
    EXPECT_NEAR(mid.y, 2.5f, 1e-3f);
    // The hint is 1 long and weighs half of that, the same ratio as a line drawn by hand.
    EXPECT_FLOAT_EQ(line->rb->mass(), 0.5f);
    EXPECT_TRUE(line->rb->simulated());
    EXPECT_TRUE(level->isSimulated());
    // The hints are looked for only after further frames, so their removal need not be complete
    // when the stroke ends.
    Frames();
    EXPECT_TRUE(draw->hints().empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<Water::Hint>().empty()) << "the hint drawing is gone";
}

TEST_F(DrawControllerTest, OneStrokeAcrossTwoHintsMakesBothInCrossingOrder) {
    Level(R"({"ink":5,"hints":[
        {"position":{"x":2,"y":0,"z":0},"rotation":0,"points":[{"x":0,"y":-1},{"x":0,"y":1}]},
        {"position":{"x":-2,"y":0,"z":0},"rotation":0,"points":[{"x":0,"y":-5},{"x":0,"y":5}]}]})");
    draw->Hint();
    Frames();
    // The stroke runs from left to right and meets the hint at x = -2 first, although the metadata
    // lists the one at x = 2 first. The order of the lines must follow the crossing.
    Stroke(Segment({-3, 0}, {3, 0}));
    ASSERT_EQ(draw->lines().size(), 2u);
    EXPECT_NEAR(draw->lines()[0]->transform()->position().x, -2, 1e-4f);
    EXPECT_FLOAT_EQ(draw->lines()[0]->rb->mass(), 4.0f) << "a line of length 10 is capped at mass 4";
    EXPECT_NEAR(draw->lines()[1]->transform()->position().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(draw->lines()[1]->rb->mass(), 1.0f);
}

TEST_F(DrawControllerTest, HintReplayDrawsEveryHintThroughThePointer) {
    Water::LevelController* level = Level(R"({"ink":5,"hints":[
        {"position":{"x":-2,"y":1,"z":0},"rotation":30,"points":[{"x":0,"y":0},{"x":1.5,"y":0},{"x":1.5,"y":1}]},
        {"position":{"x":1,"y":-3,"z":0},"rotation":0,"points":[{"x":0,"y":0},{"x":2,"y":0.5}]}]})");
    auto* replay = Engine::GameObject::Create("Replay", scene)->AddComponent<Water::HintReplay>();
    replay->Begin();
    // The limit keeps a replay that never finishes from hanging the test; the check after the loop
    // then reports it.
    for (int i = 0; i < 600 && !replay->done(); ++i) Frames();
    ASSERT_TRUE(replay->done());
    EXPECT_EQ(replay->strokesPlayed(), 2);
    ASSERT_EQ(draw->lines().size(), 2u);
    EXPECT_NEAR(draw->lines()[0]->transform()->rotation(), 30, 1e-3f);
    EXPECT_TRUE(level->isSimulated());
    // The hints are 1.5 + 1 = 2.5 and about 2.06 long, some 4.56 together, so 3 leaves room for
    // parts that are not counted.
    EXPECT_GT(draw->InkUsed(), 3.0f) << "drawing over a hint costs ink like any stroke";
}

// The camera is refitted while a played stroke is under way (as in the first frames of a level): every
// point still lands where the path runs in the world, none at the pixel the old view gave it.
TEST_F(DrawControllerTest, APlayedStrokeLandsOnItsPathWhileTheCameraIsRefitted) {
    auto* player = Engine::GameObject::Create("Player", scene)->AddComponent<Water::StrokePlayer>();
    player->Play({{-3, 1}, {3, 1}});
    // An idle player without a current line could also be one that has not pressed yet, so the
    // loop asks for an ended stroke as well.
    for (int frame = 0; frame < 400 && !(player->idle() && !draw->CurrentLine() && ended > 0); ++frame) {
        Frames();
        // Changes both the zoom and the position of the camera in mid-stroke, so a screen point
        // worked out earlier no longer matches its world point.
        if (frame == 20) {
            camera->orthographicSize = 10.5f;
            camera->transform()->SetPosition({0.5f, 2.0f});
        }
    }
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    // Makes sure there are enough pieces for the loop below to say something about the whole path;
    // with no colliders it would pass without checking anything.
    ASSERT_GT(line->colliders.size(), 10u);
    for (auto* c : line->colliders) {
        EXPECT_NEAR(c->transform()->position().y, 1, 0.02f);
        EXPECT_GE(c->transform()->position().x, -3.05f);
        EXPECT_LE(c->transform()->position().x, 3.05f);
    }
    // The path from -3 to 3 is 6 long. A jump at the refit would add to the ink even if the
    // colliders looked right.
    EXPECT_NEAR(draw->InkUsed(), 6, 0.1f);
}

// The refused part of a stroke keeps the scene's warning colour, opaque enough to see, whatever the ink.
TEST_F(DrawControllerTest, TheRefusedPreviewKeepsItsPlainWarningColour) {
    // Read before an ink colour is set, so it is the colour that both inks must leave unchanged.
    const Engine::Color warning = draw->invalidLineRenderer->startColor();
    EXPECT_GE(warning.a, 0.85f);
    for (Engine::Color ink : {Engine::Color{1, 1, 1, 1}, Engine::Color{0.1f, 0.2f, 0.9f, 1}}) {
        draw->SetInkColor(ink);
        const Engine::Color refused = draw->invalidLineRenderer->startColor();
        EXPECT_FLOAT_EQ(refused.r, warning.r);
        EXPECT_FLOAT_EQ(refused.g, warning.g);
        EXPECT_FLOAT_EQ(refused.b, warning.b);
        EXPECT_FLOAT_EQ(refused.a, warning.a);
    }
}

TEST_F(DrawControllerTest, ClearLinesReturnsEverythingAndKeepsTheInkCount) {
    Stroke(Segment({-3, 2}, {-1, 2}));
    Stroke(Segment({-3, 0}, {-1, 0}));
    // Clearing takes the lines away but gives no ink back; only RefillInk brings the count to
    // zero.
    float ink = draw->InkUsed();
    draw->ClearLines();
    Frames();
    EXPECT_TRUE(draw->lines().empty());
    EXPECT_TRUE(Engine::FindObjectsOfType<Line>().empty());
    EXPECT_FLOAT_EQ(draw->InkUsed(), ink);
    draw->RefillInk();
    EXPECT_FLOAT_EQ(draw->InkUsed(), 0);
}

TEST_F(DrawControllerTest, ALineFallingOutOfTheLevelReturnsWithItsColliders) {
    // Has to be in place before the stroke, so that a message logged while the line is being
    // returned is caught.
    Engine::LogCapture log;
    Stroke(Segment({-1, -15}, {1, -15}));
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    // The test waits for the object to become inactive and goes on using the line afterwards, so
    // it relies on the object being put aside and not destroyed.
    for (int i = 0; i < 120 && line->gameObject()->activeSelf(); ++i) Frames();
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_TRUE(line->colliders.empty());
    EXPECT_FALSE(log.contains("ClearColliders must be called"));
}

TEST(HintShape, TriggerBoxReachesBackToThePositionWithAMargin) {
    // The box covers the points and the hint's own position at the origin, plus 0.1 on each axis.
    // For (1, 1) and (2, 3) it spans 0 to 2 and 0 to 3, giving the centre (1, 1.5) and the size
    // (2.1, 3.1). A single point at the origin leaves just the margin.
    struct Case {
        std::vector<Engine::Vec2> points;
        Engine::Vec2 offset, size;
    } cases[] = {
        {{{1, 1}, {2, 3}}, {1, 1.5f}, {2.1f, 3.1f}},
        {{{0, 0}}, {0, 0}, {0.1f, 0.1f}},
        {{{-1, 0}, {1, 0}}, {0, 0}, {2.1f, 0.1f}},
    };
    // Created before the objects, which need a running engine; this test has no fixture to supply
    // one.
    Engine::Runtime runtime;
    for (const Case& c : cases) {
        Engine::GameObject* go = Engine::GameObject::Create("Hint");
        auto* box = go->AddComponent<Engine::BoxCollider2D>();
        auto* hint = go->AddComponent<Water::Hint>();
        // The hint is given only its points; the box on the same object takes its offset and size
        // from them.
        hint->SetData(c.points);
        EXPECT_NEAR(box->offset().x, c.offset.x, 1e-5f);
        EXPECT_NEAR(box->offset().y, c.offset.y, 1e-5f);
        EXPECT_NEAR(box->size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(box->size().y, c.size.y, 1e-5f);
    }
}

}  // namespace
