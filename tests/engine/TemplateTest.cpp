/*
 * Builds object trees from JSON templates and checks the components that come out: field values,
 * references between nodes, nested templates and the reporting of bad data. The fixture points the
 * resource root at a temporary folder, each test writes its files there, and
 * Templates::Instantiate or Resources then reads them back by a path relative to that root. The
 * root is shared state, so the fixture saves the earlier one and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/TypeRegistry.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A component with fields of several kinds: number, colour, text, object reference, component
// reference and a list of references. Describe ties the JSON names to the members. The initial
// width of 1 matters, because the bad-data test expects to find it after a refused value.
struct Door : Component {
    float width = 1;
    Color tint;
    std::string label;
    GameObject* handle = nullptr;
    Door* twin = nullptr;
    std::vector<Transform*> hinges;
    bool sawHandleInAwake = false;
    // Records whether the reference was already there when Awake ran; looking at handle after
    // Instantiate returns could not tell the two orders apart.
    void Awake() override { sawHandleInAwake = handle != nullptr; }
    static void Describe(TypeBuilder& t) {
        t.Field("width", &Door::width)
            .Field("tint", &Door::tint)
            .Field("label", &Door::label)
            .Field("handle", &Door::handle)
            .Field("twin", &Door::twin)
            .Field("hinges", &Door::hinges);
    }
};

class TemplateTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test runs that go on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("wl_templates_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Items");
        previousRoot = Resources::Root();
        Resources::SetRoot(dir);
        TypeRegistry::Instance().Register<Door>("Door");
    }
    void TearDown() override {
        // The root goes back before the folder is removed, so it does not name a deleted folder.
        Resources::SetRoot(previousRoot);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. Only the Items folder has been created, so rel has to lie in it or directly in
    // the root.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    fs::path dir, previousRoot;
};

TEST_F(TemplateTest, FieldsAndReferencesAreSetBeforeAwake) {
    // The ids "knob" and "other" belong to children listed after the component that refers to
    // them, so references can be resolved only once the whole tree is known. The field's type
    // decides what a reference yields: the same "knob" fills a GameObject pointer and a Transform
    // pointer.
    Write("Items/Door.json", R"({
      "name": "Door", "position": [1, 2], "rotation": 30, "layer": "Water", "tag": "Hint",
      "components": [{"type": "Door", "width": 2.5, "tint": "#ff000080", "label": "front",
                      "handle": {"ref": "knob"}, "twin": {"ref": "other"}, "hinges": [{"ref": "knob"}, {"ref": "other"}]}],
      "children": [
        {"name": "Knob", "id": "knob", "position": [0.5, 0]},
        {"name": "Other", "id": "other", "active": false, "components": [{"type": "Door", "width": 7}]}
      ]})");
    GameObject* go = Templates::Instantiate("Items/Door");
    ASSERT_NE(go, nullptr);
    auto* door = go->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->width, 2.5f);
    // The last colour byte is 0x80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(door->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(door->label, "front");
    ASSERT_NE(door->handle, nullptr);
    EXPECT_EQ(door->handle->name(), "Knob");
    EXPECT_TRUE(door->sawHandleInAwake);
    ASSERT_NE(door->twin, nullptr);
    // Width 7 proves that twin is the child's Door, as the root's own Door has 2.5.
    EXPECT_FLOAT_EQ(door->twin->width, 7);
    EXPECT_FALSE(door->twin->awoken()) << "an inactive child is not awoken";
    ASSERT_EQ(door->hinges.size(), 2u);
    EXPECT_EQ(go->layer(), Layers::NameToLayer("Water"));
    EXPECT_EQ(go->tag(), "Hint");
    EXPECT_NEAR(go->transform()->rotation(), 30, 1e-5);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(TemplateTest, NestedTemplatesAndBadDataAreReportedNotFatal) {
    Write("Items/Knob.json", R"({"name": "Knob", "components": [{"type": "Door", "width": 3}]})");
    // Four faults in one template: text where a number belongs, an unknown field, an unknown
    // component type and a nested template that does not exist. Each is logged, and the rest of
    // the tree is still built.
    Write("Items/Frame.json", R"({"name": "Frame", "components": [{"type": "Door", "width": "wide", "colour": 1},
                                   {"type": "Nope"}],
                                  "children": [{"template": "Items/Knob", "name": "Left", "position": [-1, 0]},
                                               {"template": "Items/Missing"}]})");
    LogCapture log;
    GameObject* go = Templates::Instantiate("Items/Frame");
    ASSERT_NE(go, nullptr);
    EXPECT_FLOAT_EQ(go->GetComponent<Door>()->width, 1) << "a bad value keeps the default";
    EXPECT_TRUE(log.contains(LogLevel::Error, "Door.width"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no field colour"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Nope"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Items/Missing"));
    // The nesting node's name replaces "Knob" from the nested template, while the width of 3 still
    // comes from that template.
    Transform* left = go->transform()->Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->gameObject()->GetComponent<Door>()->width, 3);
    EXPECT_NEAR(left->localPosition().x, -1, 1e-6);
    // Text that does not parse yields no tree at all, so here the result is null and not a partial
    // object.
    Write("Items/Broken.json", "{ not json");
    EXPECT_EQ(Templates::Instantiate("Items/Broken"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Items/Broken"));
}

TEST_F(TemplateTest, PathsCannotLeaveTheResourceFolder) {
    // The first path climbs out with "..", the second is absolute; joining an absolute path with
    // std::filesystem would replace the root altogether.
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
}

TEST_F(TemplateTest, AsyncTextResolvesOnALaterFrame) {
    runtime->AddSystem(std::make_unique<ResourceSystem>());
    Write("Items/note.txt", "hello");
    auto request = Resources::LoadTextAsync("Items/note");
    EXPECT_FALSE(request.operation.isDone());
    // The request stays open until a frame runs, even for a tiny file, so callers can rely on the
    // result not appearing in the middle of a frame.
    Frames(1);
    ASSERT_TRUE(request.operation.isDone());
    EXPECT_EQ(request.result->value_or(""), "hello");
}

}  // namespace
