/*
 * Checks how a pipe reads its record, turns elapsed time into drops and gives them up again. Pipes
 * are made from JSON records, run for a frame, then opened, and they pour into one shared
 * container whose child count the tests compare with the global drop count. Emission is driven by
 * an accumulated time that pays for at most one drop per frame. Since the container and the drop
 * count are shared by all pipes, a test that pours twice clears the water in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/Item.h"
#include "puzzle/level/LevelLimits.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDestroyer.h"
#include "puzzle/water/WaterDrop.h"
#include "tests/puzzle/support/PlayFieldTest.h"

using Water::WaterDrop;
using Water::Items::Pipe;

namespace {

class PipeTest : public Testing::PlayFieldTest {
protected:
    // The record is applied right after spawning, before a frame has run, and the pipe is returned
    // still closed. Callers that want water run Frames() and then Open().
    Pipe* MakePipe(const std::string& record, Engine::Vec2 at = {0, 5}) {
        Engine::GameObject* go = Spawn("Items/Pipe", at);
        Pipe* pipe = go->GetComponent<Pipe>();
        pipe->Deserialize(record);
        return pipe;
    }
    // Counts the drops of all pipes together, since the container is shared.
    int ContainerDrops() { return Pipe::WaterContainer()->childCount(); }
};

TEST_F(PipeTest, EmptyPipeNeverEmitsAndEndlessPipeNeverStops) {
    Pipe* empty = MakePipe(R"({"direction":2,"velocity":1,"spawnRadius":0,"waterInterval":0.01,"waterCount":0})");
    Pipe* endless = MakePipe(R"({"direction":2,"velocity":1,"spawnRadius":0,"waterInterval":0.01,"waterCount":-1})", {3, 5});
    Frames();
    empty->Open();
    endless->Open();
    // The endless pipe alone accounts for all 30 drops, one for each frame. Its count of -1 is a
    // marker and is not decremented, while 0 means there is nothing to pour.
    Frames(30);
    EXPECT_EQ(empty->waterCount, 0);
    EXPECT_EQ(endless->waterCount, -1);
    // At most one drop per frame, whatever the interval.
    EXPECT_EQ(ContainerDrops(), 30);
    EXPECT_EQ(WaterDrop::Count(), 30);
}

TEST_F(PipeTest, SlowFramesLeaveABacklogThatLaterFramesSpend) {
    Pipe* pipe = MakePipe(R"({"direction":2,"velocity":0,"spawnRadius":0,"waterInterval":0.02,"waterCount":-1})");
    Frames();
    pipe->Open();
    // Each frame adds 0.05 s and one drop spends 0.02 s, so 0.03 s is left over per frame and 0.3
    // s after ten frames.
    for (int i = 0; i < 10; ++i) runtime->RunFrame(0.05);
    EXPECT_EQ(ContainerDrops(), 10);
    EXPECT_NEAR(pipe->interval, 10 * 0.03f, 1e-4f);
    // At 100 frames per second the backlog of 0.3 s shrinks by 0.01 s per frame, one drop every frame.
    for (int i = 0; i < 30; ++i) runtime->RunFrame(0.01);
    EXPECT_EQ(ContainerDrops(), 40);
    EXPECT_NEAR(pipe->interval, 0.0f, 1e-3f);
    // This frame brings the saved time to about 0.01 s, short of the 0.02 s that a drop costs.
    runtime->RunFrame(0.01);
    EXPECT_EQ(ContainerDrops(), 40) << "no backlog left: the next drop waits for its interval";
}

TEST_F(PipeTest, DirectionsPickPictureAndEmissionVector) {
    struct Case {
        int direction;
        Engine::Vec2 vector;
        bool vertical;
        // There is one picture for each axis: right and down show it unrotated, while left and up
        // show the same picture turned by 180 degrees.
        float pictureRotation;
    } cases[] = {{0, {0, 1}, true, 180}, {1, {1, 0}, false, 0}, {2, {0, -1}, true, 0}, {3, {-1, 0}, false, 180}};
    for (const Case& c : cases) {
        Pipe* pipe = MakePipe(R"({"direction":)" + std::to_string(c.direction) +
                              R"(,"velocity":2,"spawnRadius":0,"waterInterval":1,"waterCount":1})");
        pipe->UpdatePipeData();
        EXPECT_EQ(pipe->directionVector, c.vector) << c.direction;
        Engine::GameObject* shown = c.vertical ? pipe->pipeVertical : pipe->pipeHorizontal;
        Engine::GameObject* hidden = c.vertical ? pipe->pipeHorizontal : pipe->pipeVertical;
        EXPECT_TRUE(shown->activeSelf()) << c.direction;
        EXPECT_FALSE(hidden->activeSelf()) << c.direction;
        EXPECT_FLOAT_EQ(shown->transform()->localRotation(), c.pictureRotation) << c.direction;
    }
    Pipe* odd = MakePipe(R"({"direction":1,"velocity":2,"spawnRadius":0,"waterInterval":1,"waterCount":1})");
    odd->UpdatePipeData();
    // 7 matches no direction. The angle of 270 comes from the update with direction 1 just before,
    // and neither picture is left showing.
    odd->data.direction = static_cast<Pipe::Direction>(7);
    odd->UpdatePipeData();
    EXPECT_FLOAT_EQ(odd->directionAngle, 270) << "an unknown direction keeps the previous angle";
    EXPECT_FALSE(odd->pipeHorizontal->activeSelf());
    EXPECT_FALSE(odd->pipeVertical->activeSelf());
}

TEST_F(PipeTest, DropsLeaveWithTheVelocityAndStayInsideTheSpread) {
    Pipe* pipe = MakePipe(R"({"direction":1,"velocity":3,"spawnRadius":0.2,"waterInterval":0,"waterCount":5})", {-2, 4});
    Frames();
    pipe->Open();
    Frames();
    // An interval of 0 does not release all five drops at once; the first frame gives just one.
    ASSERT_EQ(ContainerDrops(), 1);
    Engine::GameObject* drop = Pipe::WaterContainer()->GetChild(0)->gameObject();
    EXPECT_TRUE(drop->CompareTag("Drop"));
    auto* body = drop->GetComponent<Engine::Rigidbody2D>();
    EXPECT_NEAR(body->velocity().x, 3, 0.3f);
    Engine::Vec2 p = drop->transform()->position();
    // The pipe stands at x = -2, so p.x + 2 is the drop's offset from it. The limit is the spread
    // of 0.2 plus 0.06 for travelling 0.02 s at speed 3.
    EXPECT_LE(std::fabs(p.x + 2), 0.2f + 3 * 0.02f);
    EXPECT_LE(std::fabs(p.y - 4), 0.2f + 0.02f);
    Frames(10);
    EXPECT_EQ(pipe->waterCount, 0);
    EXPECT_EQ(ContainerDrops(), 5);
}

TEST_F(PipeTest, TheSameLevelPoursTheSameDrops) {
    // Where and how large each drop starts; collisions later are the physics' business.
    auto pour = [&]() {
        // Empties the container, so that the drops counted below belong to this pour alone.
        Pipe::ClearWaters();
        Pipe* pipe = MakePipe(R"({"direction":2,"velocity":1,"spawnRadius":0.3,"waterInterval":0.05,"waterCount":8})");
        Frames();
        pipe->Open();
        std::vector<Engine::Vec2> where;
        for (int frame = 0; frame < 40; ++frame) {
            int before = ContainerDrops();
            Frames();
            if (ContainerDrops() == before) continue;
            // The newest drop is the container's last child. It is read straight after the frame
            // that added it, before later frames can move it.
            Engine::Transform* t = Pipe::WaterContainer()->GetChild(ContainerDrops() - 1);
            where.push_back(t->position());
            where.push_back(t->localScale());
        }
        // The pipe is removed after its pour, so that the next one also comes from a single new
        // pipe.
        Engine::Destroy(pipe->gameObject());
        Frames();
        return where;
    };
    std::vector<Engine::Vec2> first = pour();
    // Eight drops with two entries each, position then scale, make 16. Entries 0 and 2 are
    // therefore the positions of the first two drops.
    ASSERT_EQ(first.size(), 16u);
    EXPECT_NE(first[0], first[2]) << "the spread does spread";
    // Pooled drops come back in another order; the pour must not depend on it.
    std::vector<Engine::Vec2> second = pour();
    EXPECT_EQ(first, second);
}

TEST_F(PipeTest, EveryRouteOutOfPlayLowersTheDropCount) {
    Pipe* pipe = MakePipe(R"({"direction":2,"velocity":0,"spawnRadius":0,"waterInterval":0,"waterCount":6})", {0, -10});
    Frames();
    pipe->Open();
    Frames(6);
    EXPECT_EQ(WaterDrop::Count(), 6);
    // Falling into the kill zone under the level.
    Frames(90);
    EXPECT_EQ(WaterDrop::Count(), 0);
    EXPECT_EQ(ContainerDrops(), 0);

    Pipe* second = MakePipe(R"({"direction":2,"velocity":0,"spawnRadius":0,"waterInterval":0,"waterCount":4})", {0, 5});
    Frames();
    second->Open();
    Frames(4);
    EXPECT_EQ(WaterDrop::Count(), 4);
    Pipe::ClearWaters();
    EXPECT_EQ(WaterDrop::Count(), 0);
    EXPECT_EQ(ContainerDrops(), 0);

    // The pipe is still open after running dry, so raising its count makes it pour again without a
    // second Open().
    second->waterCount = 2;
    Frames(2);
    EXPECT_EQ(WaterDrop::Count(), 2);
    // The level scene goes: its drops go with it.
    Engine::SceneManager::UnloadSceneAsync("Game");
    // The unload is asynchronous, so it gets frames to finish before the drops are counted.
    Frames(2);
    EXPECT_EQ(WaterDrop::Count(), 0);
}

TEST_F(PipeTest, ContainerIsMadeWhenAskedBeforeAnyPipe) {
    Engine::Transform* container = Pipe::WaterContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->name(), "Water Container");
    EXPECT_EQ(Pipe::WaterContainer(), container);
}

TEST_F(PipeTest, RecordsReadMissingMembersAsZeroAndMendBadValues) {
    Engine::GameObject* go = Spawn("Items/Pipe");
    Pipe* pipe = go->GetComponent<Pipe>();
    // A pipe has no template to fall back on: an empty record is an error, while a record with
    // missing members is accepted.
    EXPECT_THROW(pipe->Deserialize(""), Water::Items::ItemDataError);
    pipe->Deserialize(R"({"direction":1,"velocity":1,"spawnRadius":0,"waterInterval":0.5,"waterCount":9})");
    // The interval of 0.5 and the count of 9 from the record before must not survive into this
    // one.
    pipe->Deserialize(R"({"direction":2,"velocity":3})");
    EXPECT_EQ(pipe->data.direction, Pipe::Direction::Bottom);
    EXPECT_FLOAT_EQ(pipe->data.velocity, 3);
    EXPECT_FLOAT_EQ(pipe->data.waterInterval, 0) << "replaced whole: the missing interval is 0";
    EXPECT_EQ(pipe->data.waterCount, 0);
    // A negative radius loses its sign, while a negative interval becomes 0. A count of -7 also
    // becomes 0, because -1 is the one negative count used as endless. Each mended value reports
    // one issue, three in all.
    pipe->Deserialize(R"({"direction":2,"velocity":1,"spawnRadius":-0.5,"waterInterval":-1,"waterCount":-7})");
    EXPECT_FLOAT_EQ(pipe->data.spawnRadius, 0.5f);
    EXPECT_FLOAT_EQ(pipe->data.waterInterval, 0);
    EXPECT_EQ(pipe->data.waterCount, 0);
    EXPECT_EQ(pipe->TakeDataIssues().size(), 3u);
    pipe->Deserialize(R"({"direction":2,"velocity":1,"waterInterval":0.1,"waterCount":2000000000})");
    EXPECT_EQ(pipe->data.waterCount, Water::LevelLimits::kMaxPipeDrops) << "a count beyond what a pipe may pour is clamped";
    // The three issues taken above are not reported again; this one is for the clamped count.
    EXPECT_EQ(pipe->TakeDataIssues().size(), 1u);
    Pipe::Data before = pipe->data;
    pipe->Deserialize(pipe->Serialize());
    EXPECT_EQ(pipe->data, before);
}

}  // namespace
