/*
 * Simulates the same crowded scene twice in one process and compares the final poses byte for
 * byte. RunScene builds its own runtime and world, so the second run starts from nothing the first
 * left behind. Every starting value comes from the loop index, and time advances in fixed frames,
 * so neither chance nor the clock enters the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Engine;

namespace {

// A little level: a cup of walls, a tilted plank and a heap of balls, crates and capsules.
std::vector<float> RunScene() {
    RuntimeOptions o;
    o.fixedFrameTime = 0.02;
    Runtime runtime(o);
    PhysicsWorld::Install(runtime);
    runtime.scenes().CreateScene("Level");
    auto wall = [](Vec2 p, Vec2 size, float angle) {
        auto* go = GameObject::Create("wall");
        go->transform()->SetPositionAndRotation(p, angle);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
    };
    wall({0, 0}, {8, 0.5f}, 0);
    wall({-4, 3}, {0.5f, 6}, 0);
    wall({4, 3}, {0.5f, 6}, 0);
    wall({1, 4}, {4, 0.2f}, -15);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 60; ++i) {
        auto* go = GameObject::Create("piece" + std::to_string(i));
        // Rows of sixteen: the remainder picks the column and the whole-number division the row.
        // Piece 17 starts at x = -2.63, y = 6.6, turned 289 % 90 = 19 degrees.
        go->transform()->SetPositionAndRotation({-3.0f + 0.37f * static_cast<float>(i % 16), 6.0f + 0.6f * static_cast<float>(i / 16)},
                                                static_cast<float>(i * 17 % 90));
        auto* rb = go->AddComponent<Rigidbody2D>();
        if (i % 3 == 0) go->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.2f});
        else if (i % 3 == 1) go->AddComponent<CircleCollider2D>()->SetRadius(0.15f);
        else go->AddComponent<CapsuleCollider2D>()->SetSize({0.15f, 0.4f});
        rb->SetMass(0.5f + 0.1f * static_cast<float>(i % 4));
        bodies.push_back(rb);
    }
    runtime.Run(300);
    // The numbers are copied out because the bodies go when the local runtime does.
    std::vector<float> out;
    for (auto* rb : bodies) {
        out.push_back(rb->position().x);
        out.push_back(rb->position().y);
        out.push_back(rb->rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveTheSamePositionsBitForBit) {
    std::vector<float> first = RunScene();
    std::vector<float> second = RunScene();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats, as it also tells 0 from -0. The size
    // check above keeps the read inside both buffers.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The scene did move: the heap settled inside the cup.
    EXPECT_LT(first[1], 6.0f);
    EXPECT_GT(first[1], 0.0f);
}

}  // namespace
