/*
 * Drives layout and effect components on small object trees, then reads back their anchors,
 * parents, scales and clocks. The list fixture puts 100 rows behind a viewport 1000 units high and
 * scrolls by moving the content itself; a frame must run before a scroll or a padding change
 * shows. Where a component reads its fields on activation, the object is kept inactive until they
 * are set.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ui/SafeArea.h"
#include "foundation/ui/SeamlessList.h"
#include "foundation/ui/SpinningLight.h"
#include "foundation/ui/UIOrder.h"
#include "foundation/ui/UnscaledTimeParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Engine::UI::RectTransform;

namespace {

class InterfaceUtilitiesTest : public Testing::EngineTest {
protected:
    // The padding is static and outlives the scene, so a value left here would lift the panels of
    // whichever test runs next in the process.
    void TearDown() override {
        Dorvel::SafeArea::globalSafeAreaPadding = {};
        EngineTest::TearDown();
    }
    GameObject* MakeRect(const std::string& name, Transform* parent, Vec2 size) {
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name, scene);
        auto* r = go->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        return go;
    }
};

TEST_F(InterfaceUtilitiesTest, ABannerLiftsEveryFittedPanelAndGoingAwayRestoresIt) {
    GameObject* panel = MakeRect("Panel", nullptr, {0, 0});
    auto* fit = panel->AddComponent<Dorvel::SafeArea>();
    Frames(1);
    auto* rect = panel->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vec2(1, 1));

    const float h = 150, screenH = static_cast<float>(Screen::height());
    // The second value raises the bottom edge by 150 and the fourth takes the same 150 off the
    // height, so the top edge does not move: the lower anchor becomes 150 / screen height and the
    // upper one stays at 1.
    Dorvel::SafeArea::globalSafeAreaPadding = {0, h, 0, -h};
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, h / screenH) << "the bottom anchor moves up by the banner";
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 1) << "the top anchor stays";
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1);

    Dorvel::SafeArea::globalSafeAreaPadding = {};
    Frames(1);
    EXPECT_EQ(rect->anchorMin(), Vec2(0, 0)) << "restored within a frame";
    Dorvel::SafeArea::globalSafeAreaPadding = {0, h, 0, -h};
    // No frame runs before the check, so it sees the forced fit alone and not the padded fit a
    // later frame would apply.
    fit->ForceApplySafeArea();
    EXPECT_EQ(rect->anchorMin(), Vec2(0, 0)) << "the forced fit ignores the padding";
}

class SeamlessListTest : public InterfaceUtilitiesTest {
protected:
    void SetUp() override {
        InterfaceUtilitiesTest::SetUp();
        GameObject* view = MakeRect("Viewport", nullptr, {1080, 1000});
        scroll = view->AddComponent<UI::ScrollRect>();
        GameObject* content = MakeRect("Content", view->transform(), {1080, 0});
        scroll->content = content->GetComponent<RectTransform>();
        scroll->viewport = view->GetComponent<RectTransform>();
        list = content->AddComponent<Dorvel::SeamlessList>();
        list->itemHeight = 200;
        list->spacing = 20;
        for (int i = 0; i < 100; ++i) {
            rows.push_back(MakeRect("Row " + std::to_string(i), nullptr, {1080, 200})->transform());
            list->Add(rows.back());
        }
    }
    void ScrollTo(float y) {
        auto* r = list->GetComponent<RectTransform>();
        r->SetAnchoredPosition({r->anchoredPosition().x, y});
    }
    // A row counts when it is both under the list and active. That says nothing about whether the
    // list still manages it, so a removed row can appear here.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (int i = 0; i < 100; ++i)
            if (rows[i]->parent() == list->transform() && rows[i]->gameObject()->activeSelf()) out.push_back(i);
        return out;
    }

    UI::ScrollRect* scroll = nullptr;
    Dorvel::SeamlessList* list = nullptr;
    std::vector<Transform*> rows;
};

TEST_F(SeamlessListTest, OnlyTheRowsInSightAreShown) {
    ScrollTo(2300);
    Frames(1);
    // Rows repeat every 200 + 20 = 220 units. 2300 / 220 is 10.45, so row 10 is the first one in
    // sight. 1000 / 220 is 4.5, so five rows span the view and two more are kept shown, which
    // makes seven, the same count as at scroll 0.
    EXPECT_EQ(Shown(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(list->contentHeight(), 100 * 200 + 99 * 20);
    EXPECT_FLOAT_EQ(rows[10]->localPosition().y, -(10 * 220.0f));
    EXPECT_EQ(rows[50]->parent(), list->purgatory());
    EXPECT_FALSE(rows[50]->gameObject()->activeSelf());
}

TEST_F(SeamlessListTest, ScrollingBackParksTheRowsThatLeftAndRemovedRowsStayPut) {
    ScrollTo(2300);
    Frames(1);
    list->Remove(rows[16]);
    ScrollTo(0);
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 16})) << "the removed row 16 is no longer managed";
    EXPECT_EQ(rows[12]->parent(), list->purgatory()) << "a row that left the window is parked";
    EXPECT_FALSE(rows[12]->gameObject()->activeSelf());
    EXPECT_EQ(rows[16]->parent(), list->transform()) << "a removed row is left where it was";
    EXPECT_TRUE(rows[16]->gameObject()->activeSelf());
    EXPECT_EQ(list->Count(), 99);
}

TEST_F(SeamlessListTest, AddingARowTwiceAndDestroyedRows) {
    // This frame sorts the rows into shown (0 to 6) and parked, and the two answers of Add below
    // depend on it.
    Frames(1);
    EXPECT_FALSE(list->Add(rows[50])) << "a parked row answers false";
    EXPECT_TRUE(list->Add(rows[0])) << "a shown row answers that it has a parent";
    EXPECT_EQ(list->Count(), 100);
    Destroy(rows[3]->gameObject());
    // No Remove is called: the list has to notice the destroyed row by itself while these frames
    // run.
    Frames(2);
    EXPECT_EQ(list->Count(), 99);
    EXPECT_EQ(list->activeChildren().size(), 7u);
}

TEST_F(InterfaceUtilitiesTest, RaysWithoutWidthDrawNothingAndTheMeshHasTwoRimVerticesPerRay) {
    GameObject* go = MakeRect("Light", nullptr, {200, 100});
    auto* light = go->AddComponent<Dorvel::SpinningLight>();
    light->segmentCount = 4;
    light->lightFactor = 0.5f;
    std::vector<Vertex> v;
    std::vector<int> idx;
    light->BuildMesh(v, idx, Color::White());
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 0, 3, 4, 0, 5, 6, 0, 7, 8}));
    // Angles are in radians from straight up, so sine gives x and cosine gives y. The first rim
    // vertex lies at -0.25, half of the 0.5 light factor, and is stretched by half the rect, 100
    // and 50: about (-24.7, 48.4).
    EXPECT_NEAR(v[1].position.x, std::sin(-0.25f) * 100, 1e-4);
    EXPECT_NEAR(v[1].position.y, std::cos(-0.25f) * 50, 1e-4);
    EXPECT_EQ(v[0].uv, Vec2(0, 1));
    EXPECT_EQ(v[1].uv, Vec2(1, 0));
}

TEST_F(InterfaceUtilitiesTest, SpinningLightGrowsThenSpins) {
    GameObject* go = MakeRect("Light", nullptr, {100, 100});
    go->SetActive(false);
    auto* light = go->AddComponent<Dorvel::SpinningLight>();
    light->intro = true;
    light->introDuration = 0.5f;
    light->velocity = 60;
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localScale(), Vec2(0, 0));
    // Forty frames turn the light 40 degrees at 60 a second, so a frame is 1/60 s and the 0.5 s
    // intro lasts 30 frames. After 10 the scale is on its way, after 40 it is done. The spin runs
    // during the intro too.
    Frames(10);
    float s = go->transform()->localScale().x;
    EXPECT_GT(s, 0.1f);
    EXPECT_LT(s, 1.0f);
    Frames(30);
    EXPECT_EQ(go->transform()->localScale(), Vec2(1, 1));
    EXPECT_NEAR(go->transform()->localRotation(), 40 * 60 / 60.0f, 0.1f) << "60 degrees a second for 40 frames";
}

TEST_F(InterfaceUtilitiesTest, UIOrderAndUnscaledParticles) {
    GameObject* parent = GameObject::Create("Parent", scene);
    for (int i = 0; i < 3; ++i) GameObject::Create("Child " + std::to_string(i), parent->transform());
    GameObject* late = GameObject::Create("Late", parent->transform());
    late->SetActive(false);
    // Late was created as the fourth child, index 3. The index is set before activation, which
    // moves it to 1 at once.
    late->AddComponent<Dorvel::UIOrder>()->index = 1;
    late->SetActive(true);
    EXPECT_EQ(late->transform()->GetSiblingIndex(), 1);

    GameObject* fx = GameObject::Create("Effect", scene);
    auto* root = fx->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Sparks", fx->transform())->AddComponent<ParticleSystem>();
    // Added after both particle systems exist, because it switches the child's clock as well as
    // the one on its own object as soon as it is added.
    auto* keeper = fx->AddComponent<Dorvel::UnscaledTimeParticleSystem>();
    EXPECT_TRUE(root->useUnscaledTime);
    EXPECT_TRUE(child->useUnscaledTime);
    keeper->SetEnabled(false);
    EXPECT_FALSE(root->useUnscaledTime) << "the effects get their own clock back";
    Time::SetTimeScale(0);
    keeper->SetEnabled(true);
    float before = root->time();
    Frames(5);
    EXPECT_GT(root->time(), before) << "runs while game time is stopped";
    Time::SetTimeScale(1);
}

}  // namespace
