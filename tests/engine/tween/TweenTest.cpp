/*
 * Exercises tweens and sequences by running real engine frames at 60 a second and reading
 * transforms, counters and tween handles between them. The fixture installs a TweenSystem and one
 * target object. Each test builds tweens through Tweens or Sequence, advances the clock, then
 * compares against values worked out from the duration, the easing and the frame step. Halfway
 * checks allow about a frame of drift, while end values are mostly compared exactly, because a
 * finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {

class TweenTest : public Testing::EngineTest {
protected:
    // The base SetUp must come first, since the system is added to the runtime. The target is
    // created afterwards, so each test starts with a fresh object.
    void SetUp() override {
        EngineTest::SetUp();
        runtime->AddSystem(std::make_unique<TweenSystem>());
        go = GameObject::Create("Target");
    }
    void TearDown() override {
        // The time scale is static and one test sets it to 0. Restoring 1 keeps a stopped clock
        // from leaking into a later test, where RunUntil would wait on it.
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // Runs frames until the scaled clock passes the time.
    void RunUntil(double seconds) {
        while (Time::time() < seconds - 1e-9) Frames(1);
    }

    // Not owned by the fixture: one test destroys it, and TearDown does not touch it.
    GameObject* go = nullptr;
};

TEST_F(TweenTest, MoveReachesItsEndExactlyAndCallsBackOnce) {
    go->transform()->SetPosition({1, 1});
    int completes = 0;
    Tween t = Tweens::Move(go->transform(), {5, -3}, 0.5f).SetEase(Ease::InOutQuad).OnComplete([&] { ++completes; });
    Frames(15);  // a quarter second: on the way
    Vec2 mid = go->transform()->position();
    // InOutQuad is symmetric, so half of the 0.5 s gives half of the way: x = 1 + 4 * 0.5 = 3. The
    // bounds leave 1.5 on either side.
    EXPECT_GT(mid.x, 1.5f);
    EXPECT_LT(mid.x, 4.5f);
    // 15 + 30 frames make 0.75 s, well past the end at 0.5 s, so a second callback would have had
    // time to show.
    Frames(30);
    EXPECT_EQ(go->transform()->position(), (Vec2{5, -3}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.isActive());  // auto-killed
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValueIsTakenWhenTheDelayEnds) {
    go->transform()->SetLocalScale({1, 1});
    Tweens::Scale(go->transform(), 3.0f, 0.2f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunUntil(0.4);
    EXPECT_EQ(go->transform()->localScale(), (Vec2{1, 1}));
    go->transform()->SetLocalScale({2, 2});  // changed during the delay: the tween starts from here
    // The tween runs from 0.5 to 0.7 s, so this is its middle: from 2 to 3 that is about 2.5.
    RunUntil(0.6);
    EXPECT_GT(go->transform()->localScale().x, 2.0f);
    RunUntil(0.8);
    EXPECT_EQ(go->transform()->localScale(), (Vec2{3, 3}));
}

TEST_F(TweenTest, SequenceFiresCallbacksAtTheirTimes) {
    std::vector<std::pair<std::string, double>> fired;
    // Builds a callback that records its name and the time it fired. The name is captured by value
    // because the parameter is gone once the outer lambda returns; fired is captured by reference
    // and must outlive the sequence's callbacks.
    auto note = [&](const char* name) { return [&fired, name] { fired.emplace_back(name, Time::time()); }; };
    Sequence s;
    // The appended parts lie end to end: start at 0, the move from 0 to 1, moved at 1, the pause
    // to 1.5, then rested. The inserted callback takes an absolute time, so it fires second
    // although it is added last.
    s.AppendCallback(note("start"))
        .Append(Tweens::LocalMove(go->transform(), {10, 0}, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(note("moved"))
        .AppendInterval(0.5f)
        .AppendCallback(note("rested"))
        .InsertCallback(0.25f, note("quarter"));
    s.OnComplete(note("complete"));
    RunUntil(2.0);
    // An assertion that stops the test, because the loop below indexes five entries.
    ASSERT_EQ(fired.size(), 5u);
    // Rested and complete share the time 1.5, so their order is checked as well: callbacks inside
    // the sequence run before its completion.
    const std::pair<const char*, double> want[] = {{"start", 0}, {"quarter", 0.25}, {"moved", 1.0}, {"rested", 1.5}, {"complete", 1.5}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(fired[i].first, want[i].first);
        // Fired on the first frame at or after its time.
        EXPECT_GE(fired[i].second, want[i].second - 1e-6) << want[i].first;
        EXPECT_LT(fired[i].second, want[i].second + 1.0 / 60 + 1e-6) << want[i].first;
    }
    EXPECT_EQ(go->transform()->localPosition(), (Vec2{10, 0}));
}

TEST_F(TweenTest, JoinAndInsertRunBesideTheAppendedTween) {
    Transform* t = go->transform();
    Sequence s;
    s.Append(Tweens::LocalMove(t, {4, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear))
        .Insert(0.5f, Tweens::LocalRotate(t, 90, 0.5f).SetEase(Ease::Linear));
    // Join starts with the last appended tween, at 0, and the insert covers 0.5 to 1.0, so neither
    // makes the sequence longer than 1 s.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    RunUntil(0.5);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 0.1f);
    EXPECT_NEAR(t->localScale().x, 1.5f, 0.05f);
    // The rotation is only beginning here. It turns 90 degrees in 30 frames, 3 degrees a frame, so
    // a tolerance of 4 admits one frame of it.
    EXPECT_NEAR(t->localRotation(), 0.0f, 4.0f);
    RunUntil(1.05);
    EXPECT_FLOAT_EQ(t->localRotation(), 90);
    EXPECT_EQ(t->localScale(), (Vec2{2, 2}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndSkipsNestedCallbacksUnlessAsked) {
    // The second pass starts from the same place with a new sequence; only the flag given to
    // Complete differs.
    for (bool withCallbacks : {false, true}) {
        go->transform()->SetLocalPosition({0, 0});
        int middle = 0, completes = 0;
        Sequence s;
        s.Append(Tweens::LocalMove(go->transform(), {3, 0}, 1.0f))
            .AppendCallback([&] { ++middle; })
            .Append(Tweens::LocalMove(go->transform(), {3, 7}, 1.0f));
        s.OnComplete([&] { ++completes; });
        Frames(2);
        s.Complete(withCallbacks);
        EXPECT_EQ(go->transform()->localPosition(), (Vec2{3, 7}));
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(middle, withCallbacks ? 1 : 0);
        EXPECT_FALSE(s.isActive());
        // Further frames must not report the completion a second time.
        Frames(2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    Transform* t = go->transform();
    int steps = 0;
    Tweens::LocalMove(t, {2, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // The end of the outward loop. The tolerance covers one frame, 2 / 30 = 0.067.
    RunUntil(0.5);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 0.1f);
    RunUntil(1.1);
    EXPECT_EQ(t->localPosition(), (Vec2{0, 0}));  // back where it began
    EXPECT_EQ(steps, 2);

    GameObject* other = GameObject::Create("Spinner");
    Tween forever = Tweens::LocalRotate(other->transform(), 360, 0.25f).SetEase(Ease::Linear).SetLoops(-1);
    RunUntil(2.2);
    EXPECT_TRUE(forever.isActive());
    // Started at about 1.1 s and read at 2.2 s: 1.1 / 0.25 = 4.4, so four loops are complete.
    EXPECT_GE(forever.completedLoops(), 4);
    forever.Kill();
    EXPECT_FALSE(forever.isActive());

    GameObject* third = GameObject::Create("Restarted");
    Sequence seq;
    int begins = 0;
    seq.AppendCallback([&] { ++begins; }).Append(Tweens::LocalMove(third->transform(), {1, 0}, 0.2f));
    seq.SetLoops(3, LoopType::Restart);
    // Three loops of 0.2 s started at about 2.2 s end near 2.8 s.
    RunUntil(3.0);
    EXPECT_EQ(begins, 3);  // the callback at 0 fires again on every restart
    EXPECT_EQ(third->transform()->localPosition(), (Vec2{1, 0}));
}

TEST_F(TweenTest, RestartRewindAndGoto) {
    Transform* t = go->transform();
    // Without auto-kill the finished tween stays active, which the rewind, jump and restart below
    // depend on.
    Tween tw = Tweens::LocalMove(t, {4, 0}, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    RunUntil(1.1);
    EXPECT_EQ(t->localPosition(), (Vec2{4, 0}));
    EXPECT_TRUE(tw.isActive());
    tw.Rewind();
    EXPECT_EQ(t->localPosition(), (Vec2{0, 0}));
    EXPECT_FALSE(tw.isPlaying());
    // Goto applies the value at once, with no frame in between: half of 4 is 2.
    tw.Goto(0.5f);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
    tw.Restart();
    Frames(1);
    // One frame after the restart x is about 4 / 60 = 0.067; without the restart it would still be
    // near 2.
    EXPECT_LT(t->localPosition().x, 0.2f);
    EXPECT_TRUE(tw.isPlaying());
}

TEST_F(TweenTest, PunchesSettleExactlyOnTheStartValue) {
    Transform* t = go->transform();
    t->SetLocalScale({1, 1});
    t->SetLocalPosition({2, 3});
    t->SetLocalRotation(15);
    Tweens::PunchScale(t, {0.15f, 0.15f}, 0.2f, 10, 1).SetEase(Ease::OutBack);
    Tweens::PunchPosition(t, {0, 1}, 0.5f, 10, 0.5f);
    Tweens::PunchRotation(t, -10, 0.1f, 10, 1);
    bool moved = false;
    // Ten frames are about 0.17 s, inside the 0.2 s scale punch. The flag remembers a deviation in
    // any of them, since a punch may cross its start value on a given frame.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        moved = moved || !(t->localScale() == Vec2{1, 1});
    }
    EXPECT_TRUE(moved);
    RunUntil(0.6);
    EXPECT_EQ(t->localScale(), (Vec2{1, 1}));
    EXPECT_EQ(t->localPosition(), (Vec2{2, 3}));
    EXPECT_FLOAT_EQ(t->localRotation(), 15);
}

TEST_F(TweenTest, ShakeEndsOnTheStartAndRepeatsTheSameWay) {
    Transform* t = go->transform();
    t->SetLocalPosition({1, 1});
    Tweens::ShakePosition(t, 0.3f, {0.5f, 0.5f});
    bool strayed = false;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        strayed = strayed || Vec2::Distance(t->localPosition(), {1, 1}) > 0.05f;
        // Each axis strays by at most 0.5, so the distance is at most 0.5 * sqrt(2) = 0.7071;
        // 1.415 rounds the root up slightly.
        EXPECT_LE(Vec2::Distance(t->localPosition(), {1, 1}), 0.5f * 1.415f);
    }
    EXPECT_TRUE(strayed);
    Frames(20);
    EXPECT_EQ(t->localPosition(), (Vec2{1, 1}));
}

TEST_F(TweenTest, PathPassesThroughItsPoints) {
    Transform* t = go->transform();
    t->SetPosition({0, 0});
    std::vector<Vec2> seen;
    // The path begins at the current position, so it runs (0,0), (1,0), (1,1) with a length of 2.
    Tweens::Path(t, {{1, 0}, {1, 1}}, 1.0f, PathType::Linear).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(t->position()); });
    RunUntil(0.5);
    EXPECT_NEAR(t->position().x, 1.0f, 0.05f);  // half the length: the corner
    EXPECT_NEAR(t->position().y, 0.0f, 0.05f);
    RunUntil(1.1);
    EXPECT_EQ(t->position(), (Vec2{1, 1}));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    GameObject* scaled = GameObject::Create("Scaled");
    float value = 0;
    Tweens::LocalMove(scaled->transform(), {1, 0}, 0.5f);
    Tweens::Value(0.0f, 10.0f, 0.5f, [&](float v) { value = v; }).SetUnscaledTime();
    Time::SetTimeScale(0);
    // Counted in frames because the scaled clock stands still. 40 frames are 0.67 s unscaled,
    // enough for the 0.5 s value tween.
    Frames(40);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(scaled->transform()->localPosition(), (Vec2{0, 0}));
    Time::SetTimeScale(1);
    Frames(40);
    EXPECT_EQ(scaled->transform()->localPosition(), (Vec2{1, 0}));
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopWithoutTouchingIt) {
    int completes = 0, kills = 0, sequenceCallbacks = 0;
    Tween move = Tweens::Move(go->transform(), {9, 9}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    GameObject* other = GameObject::Create("Other");
    Sequence s;
    // The sequence first moves a living object; the destroyed target belongs to the second tween,
    // due only at 0.2 s.
    s.Append(Tweens::LocalMove(other->transform(), {1, 0}, 0.2f))
        .Append(Tweens::Scale(go->transform(), 2.0f, 0.5f))
        .AppendCallback([&] { ++sequenceCallbacks; });
    Frames(5);
    Destroy(go);
    Frames(1);  // the object is freed at the end of this frame
    Frames(90);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(s.isActive());  // one nested target is gone: the whole sequence stops
    EXPECT_EQ(completes, 0);
    // Losing the target ends a tween silently: neither OnComplete nor OnKill runs.
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(sequenceCallbacks, 0);
    EXPECT_EQ(TweenSystem::Instance().activeCount(), 0);
}

TEST_F(TweenTest, IsTweeningAndKillByTarget) {
    GameObject* button = GameObject::Create("Button");
    EXPECT_FALSE(Tweens::IsTweening(button));
    Sequence nudge;
    nudge.Append(Tweens::PunchRotation(button->transform(), -10, 0.1f)).Append(Tweens::PunchRotation(button->transform(), 10, 0.1f));
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(button));  // seen inside the sequence
    EXPECT_FALSE(Tweens::IsTweening(go));
    // The count is 1, not 2: the sequence is killed as a whole, and its nested tweens are not
    // counted separately.
    EXPECT_EQ(Tweens::Kill(button), 1);
    EXPECT_FALSE(nudge.isActive());
    EXPECT_FALSE(Tweens::IsTweening(button));
    Frames(2);

    Tweens::Scale(go->transform(), 2.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(go, true), 1);  // completing jumps to the end first
    EXPECT_EQ(go->transform()->localScale(), (Vec2{2, 2}));
    // A delay has no target object here, so the id is the handle for killing it.
    Tweens::Delay(1.0f).SetId("timer");
    EXPECT_EQ(Tweens::KillById("timer"), 1);
}

TEST_F(TweenTest, ASequenceTakesNoTweenOnceItPlays) {
    Sequence s;
    s.Append(Tweens::Delay(0.5f));
    Frames(2);
    Tween late = Tweens::LocalMove(go->transform(), {1, 0}, 0.1f);
    // The capture must exist before the append, or the warning would be missed.
    LogCapture capture;
    s.Append(late);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "cannot take more tweens"));
    Frames(10);
    EXPECT_EQ(go->transform()->localPosition(), (Vec2{1, 0}));  // it ran on its own
}

}  // namespace
