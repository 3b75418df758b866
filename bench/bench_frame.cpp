// Headless frame cost with 2,000 sprites and 200 ink lines, against the same drawing issued straight
// through the render context (no components, sorting or culling). Prints median milliseconds per frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kLines = 200;
constexpr int kPointsPerLine = 24;
// Frames run through before any sample is taken, so that first-use costs such as filling caches
// stay out of the figures.
constexpr int kWarmup = 20;
// An odd count gives median() a true middle: of 7 sorted values, index 7 / 2 = 3 has three on each
// side.
constexpr int kRuns = 7;
constexpr int kFramesPerRun = 30;

// Seconds on a clock that never steps back; only the difference of two readings means anything.
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string cpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    // The name starts two characters after the colon, past the colon itself and the space. If the
    // file cannot be opened the loop ends at once and the fallback is returned.
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown CPU";
}

// A fixed pseudo-random layout, the same every run.
struct Layout {
    std::uint32_t state = 12345;
    // Unsigned wrap-around at 2^32 is part of the generator. Dropping the low 8 bits leaves 24,
    // which a float holds exactly, so the result lies in [0, 1) and never rounds up to 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    std::vector<Vec2> spritePositions;
    std::vector<float> spriteAngles;
    std::vector<std::vector<Vec2>> lines;
    Layout() {
        for (int i = 0; i < kSprites; ++i) {
            // Maps to x from -4.5 to 4.5 and y from -8 to 8. Braces fix the order of the calls, x
            // before y; adding or moving a Next() call shifts everything drawn after it and so
            // changes the layout.
            spritePositions.push_back({Next() * 9 - 4.5f, Next() * 16 - 8});
            spriteAngles.push_back(Next() * 360);
        }
        for (int l = 0; l < kLines; ++l) {
            Vec2 start{Next() * 8 - 4, Next() * 14 - 7};
            float phase = Next() * 6.28f;
            std::vector<Vec2> pts;
            for (int k = 0; k < kPointsPerLine; ++k) pts.push_back(start + Vec2{k * 0.08f, 0.4f * std::sin(phase + k * 0.3f)});
            lines.push_back(pts);
        }
    }
};

// Takes a copy, so sorting leaves the caller's samples in run order for printing. The vector must
// not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each sample is the mean of one run, which evens out single slow frames: 30 frames in 60 ms give
// one sample of 2 ms.
template <class Frame>
std::vector<double> measure(Frame frame) {
    for (int i = 0; i < kWarmup; ++i) frame();
    std::vector<double> perFrameMs;
    for (int r = 0; r < kRuns; ++r) {
        double t0 = now();
        for (int i = 0; i < kFramesPerRun; ++i) frame();
        perFrameMs.push_back((now() - t0) * 1000.0 / kFramesPerRun);
    }
    return perFrameMs;
}

}  // namespace

int main() {
    Layout layout;
    RuntimeOptions ro;
    ro.headless = true;
    Runtime runtime(ro);
    runtime.scenes().CreateScene("Bench");
    RenderSettings rs;
    rs.headless = true;
    // The runtime takes ownership; the plain pointer is kept for the statistics and the overlay
    // below.
    auto* render = runtime.AddSystem(std::make_unique<RenderSystem>(rs));
    auto sprite = Sprite::Load("Sprites/Glass");
    if (!sprite) {
        std::fprintf(stderr, "The sprite Sprites/Glass is missing; run from a checkout with resources/.\n");
        return 1;
    }

    auto* camGo = GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    // The baseline passes the same 8.89 to SetWorldView. Change both together, or the two cases
    // draw at different scales.
    cam->orthographicSize = 8.89f;
    for (int i = 0; i < kSprites; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(layout.spritePositions[static_cast<size_t>(i)]);
        go->transform()->SetLocalRotation(layout.spriteAngles[static_cast<size_t>(i)]);
        go->transform()->SetLocalScale({0.3f, 0.3f});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        // Neighbouring sprites get different orders, 400 sprites to each of 0 to 4, so creation
        // order is not sorting order.
        sr->SetSortingOrder(i % 5);
    }
    for (int l = 0; l < kLines; ++l) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(layout.lines[static_cast<size_t>(l)]);
        line->startWidth = line->endWidth = 0.12f;
        line->numCapVertices = 6;
        line->numCornerVertices = 3;
        line->SetColors(Color(0.15f, 0.2f, 0.4f), Color(0.5f, 0.25f, 0.6f));
        line->SetSortingLayerName("Line");
    }

    auto full = measure([&] { runtime.RunFrame(); });
    // Copied before the second measurement, whose frames have the renderers switched off.
    auto stats = render->stats();

    // The same pictures drawn straight through the context, as an overlay with no camera or components.
    camGo->SetActive(false);
    for (auto* r : FindObjectsOfType<Renderer>()) r->SetEnabled(false);
    std::vector<Vertex> verts;
    std::vector<int> idx;
    // Half the sprite's size with the objects' 0.3 scale already worked in, which is why the
    // matrix below uses a scale of {1, 1}.
    const Vec2 half = sprite->size() * 0.3f * 0.5f;
    // The callback holds references to locals of main, so it must be removed before they go out of
    // scope. It draws during RunFrame, so the baseline still includes the cost of the frame loop
    // itself.
    int overlay = render->AddOverlay([&](RenderContext& ctx) {
        ctx.SetWorldView({0, 0}, 8.89f, {0, 0, static_cast<float>(ctx.targetWidth()), static_cast<float>(ctx.targetHeight())});
        ctx.Clear(Color(0.93f, 0.95f, 0.97f));
        for (int i = 0; i < kSprites; ++i) {
            Affine2 m = Affine2::TRS(layout.spritePositions[static_cast<size_t>(i)], layout.spriteAngles[static_cast<size_t>(i)], {1, 1});
            // Corners go round the quad from (-x, -y), each turned and moved by the sprite's
            // matrix.
            Vec2 c[4] = {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}), m.apply({half.x, half.y}), m.apply({-half.x, half.y})};
            ctx.DrawQuad(*sprite->texture(), c);
        }
        for (const auto& pts : layout.lines) ctx.DrawPolyline(pts, 0.12f, Color(0.15f, 0.2f, 0.4f));
    });
    auto raw = measure([&] { runtime.RunFrame(); });
    render->RemoveOverlay(overlay);

    std::printf("Headless frame, 540x960 software renderer, %s\n", cpuName().c_str());
    std::printf("  %d sprites + %d lines of %d points (round caps and joins)\n", kSprites, kLines, kPointsPerLine);
    std::printf("  full frame (components, culling, sorting): median %.2f ms  [", median(full));
    for (double v : full) std::printf(" %.2f", v);
    std::printf(" ]\n  drawn %d renderers, culled %d, %lld draw calls\n", stats.renderersDrawn, stats.renderersCulled,
                static_cast<long long>(stats.drawCalls));
    std::printf("  baseline (same drawing straight through RenderContext): median %.2f ms  [", median(raw));
    for (double v : raw) std::printf(" %.2f", v);
    std::printf(" ]\n  warm-up %d frames excluded; %d runs of %d frames\n", kWarmup, kRuns, kFramesPerRun);
    return 0;
}
