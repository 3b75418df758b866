/*
 * Checks that a label's text drives its picture: longer text widens it, and empty text removes the
 * sprite and serializes to an empty record.
 */
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Label.h"
#include "puzzle/items/WorldText.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

namespace {

class LabelTest : public Testing::InteractiveItemsTest {};

TEST_F(LabelTest, ShowsItsTextInTheLevelAndFollowsChanges) {
    auto* label = Spawn("Items/Label", {1, 2})->GetComponent<Water::Items::Label>();
    ASSERT_NE(label->text, nullptr);
    // The size is copied before the text changes, so the longer text can be measured against it.
    Engine::Vec2 one = label->text->size();
    EXPECT_GT(one.x, 0.5f);
    EXPECT_GT(one.y, 0.2f);
    auto* sprite = label->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite->sprite(), nullptr);
    label->text->SetText("A much longer label");
    EXPECT_GT(label->text->size().x, one.x * 2);
    label->text->SetText("");
    EXPECT_EQ(sprite->sprite(), nullptr);
    EXPECT_EQ(label->Serialize(), "");
}

}  // namespace
