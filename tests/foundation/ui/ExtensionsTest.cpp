/*
 * Pins down the value helpers with fixed inputs and expected results, then checks layer changes on
 * a live object tree and lookups in a parsed settings object. The helpers are static calls on
 * plain values and use bare tests; the layer case has a fixture because it creates objects in a
 * scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "foundation/ui/Extensions.h"
#include "foundation/ui/Settings.h"
#include "tests/support/EngineTest.h"

using Dorvel::Extensions;

namespace {

TEST(ExtensionsTest, TimerTexts) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // From 86400 seconds on, days appear and the seconds are left out: 90061 is 86400 + 3600 + 60
    // + 1, yet its text ends at 1m. A negative time counts as zero.
    for (const Case& c : {Case{0, "0h 0m 0s"}, Case{59, "0h 0m 59s"}, Case{3725, "1h 2m 5s"}, Case{86399, "23h 59m 59s"},
                          Case{86400, "1d 0h 0m"}, Case{90061, "1d 1h 1m"}, Case{-5, "0h 0m 0s"}})
        EXPECT_EQ(Extensions::ToTimer(c.seconds), c.text) << c.seconds;
}

TEST(ExtensionsTest, GroupedNumbers) {
    EXPECT_EQ(Extensions::Format(1234567), "1,234,567");
    EXPECT_EQ(Extensions::Format(1000), "1,000");
    EXPECT_EQ(Extensions::Format(999), "999");
    EXPECT_EQ(Extensions::Format(0), "0");
    EXPECT_EQ(Extensions::Format(-1234), "-1,234");
    // The lowest long long has no positive counterpart, so grouping the digits after a plain
    // negation would overflow.
    EXPECT_EQ(Extensions::Format(std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Extensions::Format(123456L), "123,456");
    EXPECT_EQ(Extensions::Format(2.5f), "3") << "halves round away from zero";
    EXPECT_EQ(Extensions::Format(-0.4f), "0");
    EXPECT_EQ(Extensions::Format(1234.49f), "1,234");
}

TEST(ExtensionsTest, UnixSecondsRoundsHalfToEven) {
    // The input that maps to second 0. Ten million units make one second, so 15000000 more is 1.5
    // s.
    constexpr std::int64_t epoch = 621355968000000000LL;
    EXPECT_EQ(Extensions::UnixSeconds(epoch), 0);
    EXPECT_EQ(Extensions::UnixSeconds(epoch + 15000000), 2) << "1.5 s";
    EXPECT_EQ(Extensions::UnixSeconds(epoch + 25000000), 2) << "2.5 s";
    // One unit past the half is no longer a tie, so it goes up to 3 instead of to the even 2.
    EXPECT_EQ(Extensions::UnixSeconds(epoch + 25000001), 3);
    EXPECT_EQ(Extensions::UnixSeconds(epoch - 15000000), -2) << "-1.5 s";
    // 2020-01-01 00:00:00 is 1577836800.
    EXPECT_EQ(Extensions::UnixSeconds(epoch + 1577836800LL * 10000000LL), 1577836800LL);
}

TEST(ExtensionsTest, IsNan) {
    EXPECT_FALSE(Extensions::IsNan(Engine::Vec2(1, 2)));
    EXPECT_TRUE(Extensions::IsNan(Engine::Vec2(1, std::nanf(""))));
}

class LayerTest : public Testing::EngineTest {};

TEST_F(LayerTest, SetLayerRecursivelyWithAnExcludedLayer) {
    using Engine::GameObject;
    int water = Engine::Layers::NameToLayer("Water"), ui = Engine::Layers::NameToLayer("UI");
    GameObject* root = GameObject::Create("Root", scene);
    GameObject* kept = GameObject::Create("Kept", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", kept->transform());
    kept->SetLayer(ui);
    Extensions::SetLayerRecursively(root, water, ui);
    EXPECT_EQ(root->layer(), water);
    EXPECT_EQ(kept->layer(), ui);
    EXPECT_EQ(grandchild->layer(), water) << "descendants of an excluded object are still visited";
    Extensions::SetLayerRecursively(root, 0);
    EXPECT_EQ(kept->layer(), 0);
}

TEST(SettingsTest, LookupsLastItemWinsAndDefaults) {
    // Must exist before the parse and the lookups, since the error count at the end covers both.
    Engine::LogCapture log;
    auto json = Engine::Json::parse(R"({"strings": [{"name": "a", "value": "x"}, {"name": "a", "value": "y"}],
                                        "ints": [{"name": "n", "value": 3}, {"name": "bad", "value": "three"}],
                                        "floats": [{"name": "f", "value": 0.5}]})");
    auto s = Dorvel::Settings::FromJson(json, "test");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("a"), "y");
    EXPECT_EQ(s->GetString("missing"), std::nullopt);
    EXPECT_EQ(s->GetInt("n"), 3);
    // An entry of the wrong type reads as 0, as the missing float below does; a missing string
    // gives nullopt instead.
    EXPECT_EQ(s->GetInt("bad"), 0);
    EXPECT_EQ(s->GetFloat("f"), 0.5f);
    EXPECT_EQ(s->GetFloat("missing"), 0.0f);
    EXPECT_EQ(log.count(Engine::LogLevel::Error), 1);
}

}  // namespace
