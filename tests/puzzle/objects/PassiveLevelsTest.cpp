/*
 * Runs the passive pieces inside complete levels and checks the side effects that outlive a single
 * piece. The fixture tests load a level, open its pipes and look at drops, ice and positions after
 * a few seconds. The two free-standing tests use a full game harness instead: one replays levels
 * in a row to see that pools and object counts stay bounded, the other wins a main level and
 * follows its preview picture from saving to loading and fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/Capsule.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/PinnedPieces.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelList.h"
#include "puzzle/level/LevelPreviews.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDrop.h"
#include "tests/puzzle/objects/PassiveItemsTest.h"
#include "tests/support/GameHarness.h"

namespace {

using Testing::PassiveItemsTest;
using namespace Water::Items;

// A file that cannot be opened gives an empty string rather than an error.
std::string TestLevel(const std::string& name) {
    std::ifstream in(std::string(WATERLINE_RESOURCE_DIR) + "/../tests/puzzle/levels/" + name + ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The test levels of this family, read by the level reader and run headless.
class PassiveLevelsTest : public PassiveItemsTest {
protected:
    void SetUp() override {
        PassiveItemsTest::SetUp();
        level = Engine::GameObject::Create("Level", scene)->AddComponent<Water::LevelController>();
    }
    void TearDown() override {
        // The ice container is reached through static functions rather than the fixture, so it is
        // emptied here, before the base class takes the play field down.
        FreezeItem::ClearIces();
        PassiveItemsTest::TearDown();
    }
    // The order matters: read the level, give the pieces a frame to start up, start the clock,
    // then open the pipes so that water flows into a running simulation.
    void Run(const std::string& name, float seconds) {
        level->Deserialize(TestLevel(name));
        ASSERT_EQ(level->skippedItems(), 0) << name;
        Frames();
        level->StartSimulation();
        for (auto* pipe : runtime->FindObjectsOfType<Water::Items::Pipe>()) pipe->Open();
        Frames(static_cast<int>(seconds * 60));
    }
    template <class T>
    T* Find() {
        // Passing true also returns inactive objects, so a piece that has switched itself off can
        // still be found.
        auto all = runtime->FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    Water::LevelController* level = nullptr;
};

TEST_F(PassiveLevelsTest, AHotSurfaceTurnsThePouredWaterToSteam) {
    Run("hot", 4);
    EXPECT_EQ(Water::WaterDrop::Count(), 0);  // none reached the floor: every drop became steam
}

TEST_F(PassiveLevelsTest, AColdSurfaceTurnsThePouredWaterToIce) {
    Run("cold", 4);
    ASSERT_NE(FreezeItem::IceContainer(), nullptr);
    // Ice pieces are counted as children of the shared container. Up to 10 drops may still be
    // liquid when the run ends.
    EXPECT_GE(FreezeItem::IceContainer()->childCount(), 30);
    EXPECT_LE(Water::WaterDrop::Count(), 10);
}

TEST_F(PassiveLevelsTest, AConveyorCarriesItsPieces) {
    Run("conveyor", 1);
    auto pieces = runtime->FindObjectsOfType<CustomDataShape>();
    ASSERT_EQ(pieces.size(), 2u);
    for (auto* piece : pieces) {
        // Each piece is measured from its own starting x: the ball must pass 1.3 and the other
        // piece -1.5, so both moved more than half a unit.
        float start = piece->typeName() == std::string("Ball1") ? 0.8f : -2.0f;
        EXPECT_GT(piece->transform()->position().x, start + 0.5f) << piece->typeName();  // carried right
        EXPECT_GT(piece->transform()->position().y, -0.6f) << piece->typeName();         // on the belt
    }
}

TEST_F(PassiveLevelsTest, PinnedPiecesHoldWhatFallsOnThem) {
    Run("pinned", 3);
    auto* board = Find<PinBoard1>();
    EXPECT_NEAR(board->transform()->position().x, -2, 0.2f);
    EXPECT_NEAR(board->transform()->position().y, 2, 0.2f);
    EXPECT_NEAR(Find<PinShapeBase>()->transform()->position().y, 2, 0.2f);
}

// Many levels in a row: every scene's pools go with it, nothing piles up across levels.
TEST(PassiveLevelsInARow, PoolsAndObjectCountStayBounded) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    Water::LevelReplay::Options options;
    options.drawHints = false;
    options.maxSimSeconds = 3;
    int afterWarmUp = 0;
    for (int i = 0; i < 10; ++i) {
        // Even rounds play the hot level and odd rounds the cold one, so both the steam and the
        // ice pools are used again and again. The callback moves the game on by one step for the
        // replay.
        Water::LevelReplay::Run([&] { game.Step(1); }, TestLevel(i % 2 ? "cold" : "hot"), options);
        game.Step(2);
        auto* spawner = Dorvel::Spawner::Instance();
        ASSERT_NE(spawner, nullptr);
        for (const char* id : {"ice", "steam", "drop"}) {
            const auto* pool = spawner->pool(id);
            ASSERT_NE(pool, nullptr) << id;
            EXPECT_LE(pool->Bin().size(), 200u) << id;
        }
        EXPECT_LE(static_cast<int>(spawner->activeObjects().size()), 200);
        int objects = game.app().runtime().objectCount();
        // The baseline is taken after round 1, when each level has run once and first-use objects
        // already exist.
        if (i == 1) afterWarmUp = objects;
        if (i > 1) {
            // The allowance of 60 is measured from the fixed baseline, not from the previous
            // round. A leak of 8 objects per level would reach 64 by the last round and fail.
            EXPECT_LE(objects, afterWarmUp + 60) << "level " << i;
        }
    }
}

// A won main level leaves its picture in the data folder: 512 x 512, showing more than a blank.
TEST(PassiveLevelPreviews, AWonLevelWritesItsPreviewAndADamagedOneFallsBack) {
    // This harness keeps drawing on, because the saved picture must show real content.
    Testing::GameHarness game;
    auto text = Engine::Resources::LoadText("Levels/main/level_1");
    ASSERT_TRUE(text.has_value());
    auto r = Water::LevelReplay::Run([&] { game.Step(1); }, *text, {});
    ASSERT_TRUE(r.won);
    // The picture is taken once the result has covered the screen, a few seconds after the win.
    std::filesystem::path file = Water::LevelPreviews::PreviewPath(1, "thumbs_");
    // Waits at most 360 steps and stops as soon as the file appears.
    for (int i = 0; i < 60 * 6 && !std::filesystem::exists(file); ++i) game.Step(1);
    EXPECT_EQ(file.filename(), "thumbs_1.png");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_TRUE(Water::LevelPreviews::HasCustomLevelPreview(1, "thumbs_"));
    auto picture = Engine::Image::Load(file.string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 512);
    EXPECT_EQ(picture->height(), 512);
    int differing = 0;
    Engine::Color32 corner = picture->GetPixel(0, 0);
    // Counts the pixels that differ from the corner. A blank picture gives 0; the 2000 required is
    // under one percent of 512 x 512.
    for (const auto& p : picture->pixels()) differing += p == corner ? 0 : 1;
    EXPECT_GT(differing, 2000);
    // No temporary file may remain beside the finished picture.
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();

    // A damaged file: logged, and the built-in picture is shown instead.
    { std::ofstream(file, std::ios::binary) << "not a picture"; }
    auto list = Water::LevelList::FromResource("Levels/main/list_control");
    ASSERT_TRUE(list.has_value());
    // The capture starts before the damaged file is first read, so the error from either load is
    // caught.
    Engine::LogCapture log;
    EXPECT_FALSE(Water::LevelPreviews::LoadCustomLevelPreview(1, "thumbs_").has_value());
    auto shown = Water::LevelPreviews::GetLevelPreview(1, "thumbs_", *list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), 512);
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "damaged"));
    // An empty prefix saves nothing.
    EXPECT_FALSE(Water::LevelPreviews::SaveLevelPreview(2, *picture, ""));
}

}  // namespace
