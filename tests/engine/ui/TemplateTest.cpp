/*
 * Checks that interface objects built from template data get their fields, and that references
 * between objects are resolved. One test loads a whole scene by name and inspects its widgets; the
 * other instantiates inline JSON holding wrong values. Both start capturing the log before they
 * load, since problems in the data are reported there.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class UiTemplateTest : public Testing::UiTest {};

TEST_F(UiTemplateTest, TheShowcaseScreenLoadsWithEveryFieldAndReference) {
    LogCapture log;
    ASSERT_TRUE(Templates::LoadScene(*scene, "WidgetShowcase"));
    Frames(2);
    // Each unexpected message is reported as its own failure and the test goes on, so one run
    // lists every bad field. Messages that mention the camera are let through.
    for (auto& e : log.entries())
        if (e.level != LogLevel::Info && e.message.find("Camera") == std::string::npos) ADD_FAILURE() << e.message;
    auto* slider = FindObjectOfType<Slider>();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->fillRect, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 6);
    // The fill follows the value through its right anchor: 6 on a scale of 0 to 10 gives 0.6. This
    // also shows that the fill reference points to a live object.
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.6f, 1e-5f);
    auto* scroll = FindObjectOfType<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->content, nullptr);
    EXPECT_GT(scroll->content->size().y, scroll->ViewBounds().height);  // the rows overflow: the list clips
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    int locked = 0;
    // Counts the buttons that cannot be pressed; the scene must hold exactly one.
    for (auto* b : FindObjectsOfType<Button>()) locked += b->IsInteractable() ? 0 : 1;
    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(FindObjectOfType<Toggle>()->isOn());
}

// A bad value costs just its own field: the image type falls back to Simple while fillAmount, next
// to it in the same component, is still read. An unknown enum name is logged as a warning, a value
// of the wrong type as an error.
TEST_F(UiTemplateTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    Json node = Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas", "matchMode": "Sideways"}],
      "children": [{"name": "Img", "components": [{"type": "RectTransform", "sizeDelta": "wide"},
                                                  {"type": "Image", "imageType": "Hexagonal", "fillAmount": 0.5}]}]})");
    LogCapture log;
    GameObject* root = Templates::Instantiate(node, "inline");
    ASSERT_NE(root, nullptr);
    auto* img = root->transform()->GetChild(0)->gameObject()->GetComponent<UI::Image>();
    EXPECT_EQ(img->type, ImageType::Simple);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vec2{100, 100}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Sideways"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Hexagonal"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "sizeDelta"));
}

}  // namespace
