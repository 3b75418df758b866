/*
 * Checks drawing into textures and showing textures on the screen. A camera with a target texture
 * fills it during a frame; the texture can then be read back, saved as PNG or shown by a sprite
 * that another camera sees. Further tests replace a texture's pixels from memory between frames,
 * ask for sizes out of range and read a texture when there is no renderer. The expected pixels
 * follow from the camera size and the height of the screen or target.
 */
#include <filesystem>

#include "engine/render/RenderTexture.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

constexpr Color32 kBlue{10, 20, 200, 255}, kRed{230, 20, 20, 255}, kWhite{255, 255, 255, 255};

class RenderTextureTest : public Testing::RenderTest {
protected:
    // A camera of size 2 on a 64x64 target: 16 pixels per unit, world origin at pixel (32, 32).
    Camera* TargetCamera() {
        Camera* cam = MakeCamera({0, 0}, 2, kBlue.toColor());
        // MakeCamera tags its camera as MainCamera; that role is left to the screen camera a test
        // may add.
        cam->gameObject()->SetTag("Untagged");
        cam->targetTexture = RenderTexture::Create(64, 64);
        return cam;
    }
    ShapeRenderer* RedBox() {
        auto* box = GameObject::Create("Box")->AddComponent<ShapeRenderer>();
        box->size = {1, 1};
        box->fillColor = kRed.toColor();
        return box;
    }
};

TEST_F(RenderTextureTest, CameraRendersIntoItsTargetAndReadsBack) {
    Camera* cam = TargetCamera();
    RedBox();
    Frames(1);
    Image pixels = cam->targetTexture->ReadPixels();
    ASSERT_EQ(pixels.width(), 64);
    ASSERT_EQ(pixels.height(), 64);
    EXPECT_TRUE(Testing::Near(pixels.GetPixel(32, 32), kRed));
    EXPECT_TRUE(Testing::Near(pixels.GetPixel(25, 25), kRed)) << "box spans 24..40";
    // Column 20 is 4 pixels left of the box's edge at 24, so the camera's background shows there.
    EXPECT_TRUE(Testing::Near(pixels.GetPixel(20, 32), kBlue));
    EXPECT_TRUE(Testing::Near(pixels.GetPixel(2, 60), kBlue));

    auto path = (dir / "preview.png").string();
    ASSERT_TRUE(cam->targetTexture->SavePNG(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto loaded = Image::Load(path);
    ASSERT_TRUE(loaded.has_value());
    // PNG keeps pixels without loss, so this comparison is exact and needs no tolerance.
    EXPECT_EQ(loaded->pixels(), pixels.pixels());
}

TEST_F(RenderTextureTest, TargetIsDrawnBeforeScreenCamerasThatShowIt) {
    Camera* target = TargetCamera();
    target->depth = 10;  // even with a higher depth, a target camera renders first
    // The box is on layer 0 and the quad on Water, so neither camera draws the other's object and
    // the target texture is never drawn into itself.
    target->cullingMask = Layers::Bit(0);
    RedBox();
    // The screen camera shows only the layer "Water", where a sprite shows the target texture.
    Camera* screen = MakeCamera({0, 0}, 8, kWhite.toColor());
    screen->cullingMask = Layers::Bit(Layers::NameToLayer("Water"));
    auto* quad = GameObject::Create("Quad");
    quad->SetLayer(Layers::NameToLayer("Water"));
    quad->transform()->SetLocalScale({6.4f, 6.4f});  // 64 px at 100 px/unit: 4 units wide; scaled
    quad->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(target->targetTexture));
    Image frame = Frame();
    // The screen has 60 pixels per unit, so the quad of 0.64 * 6.4 = 4.096 units reaches about 123
    // pixels to each side of column 270. The red box fills a quarter of the texture's width, about
    // 31 pixels to each side, so 90 pixels to the right lands on the target's blue background.
    EXPECT_TRUE(Testing::Near(frame.GetPixel(270, 480), kRed)) << "the target was filled this frame, before the screen";
    EXPECT_TRUE(Testing::Near(frame.GetPixel(270 + 90, 480), kBlue));
}

TEST_F(RenderTextureTest, StreamingTextureShowsPixelsSetEachFrame) {
    MakeCamera({0, 0}, 8, kWhite.toColor());
    auto tex = Texture::CreateStreaming(4, 4, FilterMode::Point);
    auto* go = GameObject::Create("Stream");
    go->transform()->SetLocalScale({100, 100});  // 4 px at 100 px/unit becomes 4 units: 240 screen pixels
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(tex));
    // Two colours in turn show that a later upload replaces pixels that have already been drawn.
    for (Color32 c : {kRed, kBlue}) {
        ASSERT_TRUE(tex->SetPixels(Image(4, 4, c)));
        Image frame = Frame();
        EXPECT_TRUE(Testing::Near(frame.GetPixel(270, 480), c));
    }
    LogCapture log;
    EXPECT_FALSE(tex->SetPixels(Image(3, 4, kRed))) << "a wrong size is refused";
    EXPECT_TRUE(log.contains(LogLevel::Error, "4x4"));
}

TEST_F(RenderTextureTest, OddSizesAreClampedAndReadingWithoutRendererFailsCleanly) {
    LogCapture log;
    // Each side is clamped by itself: 0 rises to 1 and 100000 falls to 8192.
    auto rt = RenderTexture::Create(0, 100000);
    EXPECT_EQ(rt->width(), 1);
    EXPECT_EQ(rt->height(), 8192);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "clamped"));
    runtime.reset();  // the render system goes with the runtime
    auto orphan = RenderTexture::Create(8, 8);
    // Creating a texture without a renderer still gives an object; reading it yields an empty
    // image, and saving returns false and leaves no file.
    EXPECT_TRUE(orphan->ReadPixels().empty());
    EXPECT_FALSE(orphan->SavePNG((dir / "never.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
}

}  // namespace
