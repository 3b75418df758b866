#include <filesystem>

#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

class PictureWhenNeededTest : public Testing::RenderTest {};

// A picture read when needed is the very picture read at once: size before any pixel is read, and
// every pixel after. Every shipped drawing is checked, so art whose header does not give its size
// plainly (or gives another one) is caught here rather than by a wrong layout.
TEST_F(PictureWhenNeededTest, EveryShippedPictureHasItsSizeFromItsHeaderAndTheSamePixels) {
    int lazy = 0, files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(previousRoot)) {
        const auto ext = entry.path().extension();
        // PNG headers give the size by their format; SVG art could give it in any form.
        if (!entry.is_regular_file() || ext != ".svg") continue;
        ++files;
        // At twice the size too, as the game draws them: a picture whose pixels change with what was
        // rasterised before (the rasteriser once read stale memory dashing a rounded outline) fails here.
        for (const float scale : {1.0f, 2.0f}) {
            const std::string path = entry.path().string();
            auto whenNeeded = Texture::LoadFileWhenNeeded(path, scale);
            ASSERT_NE(whenNeeded, nullptr) << path;
            if (scale == 1.0f && !whenNeeded->pixelsRead()) ++lazy;
            const int w = whenNeeded->width(), h = whenNeeded->height();
            auto atOnce = Texture::LoadFile(path, scale);
            ASSERT_NE(atOnce, nullptr) << path;
            ASSERT_EQ(w, atOnce->width()) << path;
            ASSERT_EQ(h, atOnce->height()) << path;
            ASSERT_TRUE(whenNeeded->image().pixels() == atOnce->image().pixels()) << path << " at " << scale;
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(lazy, files) << "every shipped picture gives its size plainly";
}

TEST_F(PictureWhenNeededTest, SizeComesFirstAndDamagedOrUnplainFilesAreHandled) {
    Write("Sprites/Plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="40px" height='20'><rect width="40" height="20" fill="#00f"/></svg>)");
    auto plain = Texture::LoadFileWhenNeeded((dir / "Sprites/Plain.svg").string(), 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->pixelsRead());
    EXPECT_EQ(plain->width(), 80);
    EXPECT_EQ(plain->height(), 40);
    EXPECT_EQ(plain->image().GetPixel(40, 20), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(plain->pixelsRead());

    // A size in other units is not guessed: the picture is read at once.
    Write("Sprites/Units.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="1in"><rect width="96" height="96" fill="#0f0"/></svg>)");
    auto units = Texture::LoadFileWhenNeeded((dir / "Sprites/Units.svg").string(), 1);
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->pixelsRead());
    EXPECT_EQ(units->width(), Texture::LoadFile((dir / "Sprites/Units.svg").string(), 1)->width());

    // A sound header over a damaged body: logged when read, drawn as nothing, never a crash.
    Image good(6, 4, {1, 2, 3, 255});
    ASSERT_TRUE(good.SavePNG((dir / "Sprites/Cut.png").string()));
    std::filesystem::resize_file(dir / "Sprites/Cut.png", 40);
    LogCapture log;
    auto cut = Texture::LoadFileWhenNeeded((dir / "Sprites/Cut.png").string(), 1);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 6);
    EXPECT_EQ(cut->height(), 4);
    EXPECT_EQ(cut->image().GetPixel(2, 2), (Color32{}));
    EXPECT_EQ(cut->image().width(), 6);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cut.png"));

    // Pixels set before the file was read win over the file.
    Write("Sprites/Set.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"><rect width="2" height="2" fill="#f00"/></svg>)");
    auto set = Texture::LoadFileWhenNeeded((dir / "Sprites/Set.svg").string(), 1);
    ASSERT_TRUE(set->SetPixels(Image(2, 2, {9, 9, 9, 9})));
    EXPECT_EQ(set->image().GetPixel(0, 0), (Color32{9, 9, 9, 9}));
}

}  // namespace
