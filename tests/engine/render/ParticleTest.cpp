/*
 * Drives particle effects by whole frames or by exact simulated steps, and counts the live
 * particles to see when they are born and die. The helper starts an effect with random ranges and
 * two bursts; tests that need exact counts then change its settings and restart it, so that the
 * new values apply from time 0. The last test builds several render components from one template
 * and reads their fields back.
 */
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"

#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

class ParticleTest : public Testing::RenderTest {
protected:
    ParticleSystem* Make(std::uint32_t seed) {
        auto* go = GameObject::Create("Fx");
        // The object stays inactive until every field is set, because activating it starts the
        // effect and fires the burst at time 0 with the values of that moment.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->randomSeed = seed;
        ps->rateOverTime = 30;
        ps->bursts = {{0, 5}, {0.5f, 7}};
        ps->startLifetime = {0.5f, 2};
        ps->startSpeed = {1, 3};
        ps->spread = 120;
        ps->gravityModifier = 1;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    ParticleSystem* a = Make(42);
    ParticleSystem* b = Make(42);
    ParticleSystem* c = Make(43);
    Frames(40);
    ASSERT_GT(a->particleCount(), 10);
    // Equal counts are required before the loop, which indexes both lists by the count of the
    // first.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].position, b->particles()[static_cast<size_t>(i)].position);
        EXPECT_EQ(a->particles()[static_cast<size_t>(i)].lifetime, b->particles()[static_cast<size_t>(i)].lifetime);
    }
    // A different seed must give a different result, or the equality above would prove nothing.
    EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
}

TEST_F(ParticleTest, BurstsRateAndLimits) {
    ParticleSystem* ps = Make(1);
    ps->rateOverTime = 0;
    // Lives of 10 seconds outlast the whole test, so no death disturbs the counts.
    ps->startLifetime = 10;
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 5) << "a burst at time 0 fires as the effect starts";
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->particleCount(), 5);
    // The clock goes from 0.49 to 0.51 and crosses the burst at 0.5, giving 5 + 7 = 12.
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 12);
    ps->rateOverTime = 100;
    // Half a second at 100 a second adds 50 to the 12; the tolerance of 1 allows for a fraction of
    // a particle carried between steps.
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particleCount(), 62, 1);
    ps->maxParticles = 64;
    // The rate alone would add 100 in this second, so the count stops at the limit of 64.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 64);
}

TEST_F(ParticleTest, StopKeepsLiveParticlesAndNonLoopingEnds) {
    ParticleSystem* ps = Make(3);
    ps->looping = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->Restart();
    ps->Simulate(0.3f);
    int live = ps->particleCount();
    ASSERT_GT(live, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), live);
    // 0.6 seconds is longer than any remaining life of at most 0.5.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0) << "their lives ran out and nothing new came";
    ps->Play();
    ps->Simulate(1.5f);
    EXPECT_FALSE(ps->isPlaying()) << "a cycle that does not loop ends by itself";
    // Emit works on an effect that is no longer playing. Particles born within the one-second
    // cycle were gone by 1.5 seconds, so exactly these three remain.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ScaledTimeStopsWithTheGameUnscaledKeepsGoing) {
    ParticleSystem* scaled = Make(5);
    ParticleSystem* real = Make(5);
    real->useUnscaledTime = true;
    // One frame at normal speed first, so that both clocks are already running when time stops.
    Frames(1);
    Time::SetTimeScale(0);
    float t0 = scaled->time(), r0 = real->time();
    Frames(10);
    EXPECT_FLOAT_EQ(scaled->time(), t0);
    EXPECT_GT(real->time(), r0 + 0.1f);
    // The time scale is global and would carry over to later tests. The checks above are EXPECTs,
    // which do not leave the test early, so this line is reached even if they fail.
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, ReactivatingRestartsAPlayOnAwakeEffect) {
    ParticleSystem* ps = Make(9);
    ps->rateOverTime = 0;
    ps->startLifetime = 10;
    ps->Restart();
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 12);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    // The old particles are dropped and only the burst at time 0 fires again; keeping them would
    // give 12 + 5 = 17.
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleTest, RenderTypesReadTheirFieldsFromTemplates) {
    // Must exist before the template is built, since the bad shape value is logged during that
    // call.
    LogCapture log;
    Json node = Json::parse(R"({"name": "Fx", "components": [
        {"type": "ParticleSystem", "rateOverTime": 0, "bursts": [{"time": 0, "count": 4}], "startSpeed": [2, 3],
         "emitShape": "Circle", "colorOverLifetime": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
         "sortingLayerName": "Foreground", "sortingOrder": 3, "randomSeed": 11},
        {"type": "LineRenderer", "positions": [[0, 0], [1, 1]], "numCapVertices": 5, "colorGradient": "#ff0000"},
        {"type": "Camera", "orthographicSize": 7, "cullingMask": ["Default", "Water"], "clearFlags": "Nothing", "rect": [0, 0, 0.5, 1]},
        {"type": "ShapeRenderer", "shape": "Hexagon", "radius": 2}
    ]})");
    GameObject* go = Templates::Instantiate(node, "test");
    ASSERT_NE(go, nullptr);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // No frame has run yet, so the burst fired while the template was being built.
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_FLOAT_EQ(ps->startSpeed.max, 3);
    EXPECT_EQ(ps->emitShape, EmitShape::Circle);
    EXPECT_EQ(ps->sortingLayerName(), "Foreground");
    EXPECT_EQ(ps->sortingOrder(), 3);
    EXPECT_NEAR(ps->colorOverLifetime.Evaluate(0.5f).a, 0.5f, 1e-4f);
    auto* line = go->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->numCapVertices, 5);
    // A lone colour string becomes a gradient of one colour, so the end of the line is red as
    // well.
    EXPECT_EQ(line->endColor(), Color(1, 0, 0, 1));
    auto* cam = go->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
    // The layer names in the list are turned into bits: Default is layer 0 and Water is layer 4.
    EXPECT_EQ(cam->cullingMask, Layers::Bit(0) | Layers::Bit(4));
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Nothing);
    EXPECT_FLOAT_EQ(cam->rect.width, 0.5f);
    auto* shape = go->GetComponent<ShapeRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape, ShapeKind::Box) << "a bad value keeps the default";
    // The field after the bad one is still read, so one wrong value does not spoil the rest of the
    // component.
    EXPECT_FLOAT_EQ(shape->radius, 2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "ShapeRenderer.shape"));
}

}  // namespace
