/*
 * Pins down how an item's pose line and the metadata record, which holds the ink, the hints and
 * the taps of an answer, are read and written. Each test puts text into a Metadata component and
 * looks at its transform or its data, often after writing it out again. Reading is all or nothing:
 * refused text throws ItemDataError and leaves the earlier state in place. Negative ink is the
 * exception, being corrected and reported as an issue instead of thrown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/NumberText.h"
#include "tests/support/EngineTest.h"

using namespace Water::Items;

namespace {

class ItemRecordTest : public Testing::EngineTest {
protected:
    Metadata* MakeMetadata() {
        auto* go = Engine::GameObject::Create("Metadata", scene);
        return go->AddComponent<Metadata>();
    }
};

TEST_F(ItemRecordTest, PoseRotationIsNormalisedAndMirroredScaleKept) {
    Metadata* item = MakeMetadata();
    // The fields are x, y, rotation in degrees, then the two scales. The rotation comes back
    // within one turn, 370 - 360 = 10, while the negative scale must survive because it mirrors
    // the item.
    item->DeserializeTransform("1.5 -2 370 -1 2.5");
    EXPECT_FLOAT_EQ(item->transform()->position().x, 1.5f);
    EXPECT_FLOAT_EQ(item->transform()->position().y, -2.0f);
    EXPECT_EQ(item->transform()->localScale(), Engine::Vec2(-1, 2.5f));
    EXPECT_EQ(item->SerializeTransform().substr(0, 7), "1.5 -2 ");
    std::string pose = item->SerializeTransform();
    auto fields = SplitPoseText(pose);
    // Stops the test here if the count is wrong, since the lines below index into the fields.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_NEAR(*ParseFloat(fields[2]), 10.0f, 1e-4f);
    EXPECT_EQ(fields[3], "-1");

    item->DeserializeTransform("0 0 -90 1 1 7 extra");  // fields after the fifth are ignored
    pose = item->SerializeTransform();
    // A negative angle wraps upwards: -90 + 360 = 270.
    EXPECT_NEAR(*ParseFloat(SplitPoseText(pose)[2]), 270.0f, 1e-3f);
}

TEST_F(ItemRecordTest, PoseNumbersAcceptSignFractionAndExponent) {
    Metadata* item = MakeMetadata();
    // Covers a leading plus, both cases of the exponent letter and a fraction without a leading
    // digit: +1e1 is 10 and -2.5E-1 is -0.25.
    item->DeserializeTransform("+1e1 -2.5E-1 .5 1 1");
    EXPECT_FLOAT_EQ(item->transform()->position().x, 10.0f);
    EXPECT_FLOAT_EQ(item->transform()->position().y, -0.25f);
}

TEST_F(ItemRecordTest, BadPosesAreRefusedAndLeaveThePoseAlone) {
    // In turn: no text, a field too few, a word for a number, a doubled space, values that are not
    // finite, a number beyond float's range of about 3.4e38, and a comma used as the decimal
    // point.
    const char* cases[] = {"", "1 2 3 4", "1 2 3 4 x", "1  2 3 4 5", "nan 0 0 1 1", "0 inf 0 1 1", "0 0 1e40 1 1",
                           "1,5 0 0 1 1"};
    for (const char* pose : cases) {
        Metadata* item = MakeMetadata();
        // A position away from the origin shows up a partial write. In "1 2 3 4 x" only the last
        // field is bad, so applying fields as they are read would already have moved the item to
        // (1, 2).
        item->transform()->SetPosition({3, 4});
        EXPECT_THROW(item->DeserializeTransform(pose), ItemDataError) << pose;
        EXPECT_EQ(item->transform()->position(), Engine::Vec2(3, 4)) << pose;
    }
}

TEST_F(ItemRecordTest, MetadataRoundTripsItsRecord) {
    Metadata* item = MakeMetadata();
    // The z of a position and the unknown member are accepted without complaint, so extra members
    // do not make a record unreadable.
    item->Deserialize(R"({"ink": 12.5, "hints": [{"position": {"x": 1, "y": -2, "z": 0}, "rotation": 30,
                          "points": [{"x": 0, "y": 0}, {"x": 0.1, "y": 2}]}], "unknown": 7})");
    ASSERT_EQ(item->data.hints.size(), 1u);
    EXPECT_FLOAT_EQ(item->data.ink, 12.5f);
    EXPECT_FLOAT_EQ(item->data.hints[0].points[1].x, 0.1f);
    std::string text = item->Serialize();
    EXPECT_EQ(text.substr(0, 20), R"({"ink":12.5,"hints":)");
    // The comma in the searched text matters: it proves that the number ends after 0.1 and is not
    // written with the extra digits a float gains when widened to double.
    EXPECT_NE(text.find(R"("x":0.1,)"), std::string::npos) << text;

    Metadata* copy = MakeMetadata();
    copy->Deserialize(text);
    EXPECT_EQ(copy->data, item->data);
    EXPECT_EQ(text.find("taps"), std::string::npos) << "a drawn answer writes no taps";

    // A tapping answer: each tap's place and wait survive the round trip.
    item->Deserialize(R"({"ink": 0, "hints": [], "taps": [{"x": -1.5, "y": 2, "wait": 3.25}, {"x": 0, "y": 0, "wait": 0}]})");
    ASSERT_EQ(item->data.taps.size(), 2u);
    EXPECT_EQ(item->data.taps[0], (Metadata::Tap{{-1.5f, 2}, 3.25f}));
    // The copy still holds the drawn answer from above, so equality also proves that its old hints
    // were dropped.
    copy->Deserialize(item->Serialize());
    EXPECT_EQ(copy->data, item->data);
}

TEST_F(ItemRecordTest, MetadataRecordIsReplacedWholeAndChecked) {
    Metadata* item = MakeMetadata();
    item->Deserialize(R"({"ink": 3, "hints": [{"rotation": 5}]})");
    item->Deserialize(R"({"ink": 4})");
    EXPECT_TRUE(item->data.hints.empty());  // missing members read as empty, not as the old value
    // A record without its ink keeps its hints: the ink alone reads as 0.
    item->Deserialize(R"({"hints": [{"points": [{"x": 1}, {"y": 2}]}]})");
    EXPECT_FLOAT_EQ(item->data.ink, 0);
    ASSERT_EQ(item->data.hints.size(), 1u);
    // A coordinate left out of a point reads as 0, so the point itself is kept.
    EXPECT_EQ(item->data.hints[0].points, (std::vector<Engine::Vec2>{{1, 0}, {0, 2}}));

    // Joins n copies with commas and puts none before the first, so the result fits between the
    // brackets of a JSON array.
    auto repeat = [](const std::string& what, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + what;
        return out;
    };
    auto Points = [&](int n) { return repeat(R"({"x": 1, "y": 1})", n); };
    auto Hints = [&](int n) { return repeat(R"({"points": []})", n); };
    // A record that must be refused, and the reason printed when it is not. 1e999 is too large
    // even for a double, whereas 1e39 fits a double and fails only as a float.
    struct Case {
        std::string record;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"{", "not JSON"},
        {"[1]", "not an object"},
        {R"({"ink": 1, "hints": [{"points": [{"x": 1}, {"x": 2}]}, {"points": "many"}]})", "points not an array"},
        {R"({"ink": "lots"})", "wrong kind"},
        {R"({"ink": 1e999})", "overflow"},
        {R"({"ink": 1e39})", "beyond float"},
        {R"({"ink": 1, "hints": [{"points": [{"x": 1e400, "y": 0}]}]})", "nested overflow"},
        {R"({"ink": 1, "hints": [7]})", "hint not an object"},
        {R"({"ink": 1, "hints": [{"points": [)" + Points(1001) + "]}]}", "more points than a hint may have"},
        {R"({"ink": 1, "hints": [)" + Hints(51) + "]}", "more hints than a level may have"},
        {R"({"ink": 1, "hints": [], "taps": [{"x": 1, "y": 1, "wait": -1}]})", "a tap that waits a negative time"},
        {R"({"ink": 1, "hints": [], "taps": [{"x": 1e400, "y": 1, "wait": 1}]})", "a tap out of range"},
        {R"({"ink": 1, "hints": [], "taps": [)" + repeat(R"({"x": 0, "y": 0, "wait": 0})", 11) + "]}", "more taps than a level may have"},
    };
    for (const Case& c : cases) {
        // The ink of 9 occurs in none of the records. Many of them give a valid ink of 1 before
        // the broken part, so a reader that stored members as it went would be caught by the check
        // below.
        item->data = {};
        item->data.ink = 9;
        EXPECT_THROW(item->Deserialize(c.record), ItemDataError) << c.why;
        EXPECT_FLOAT_EQ(item->data.ink, 9.0f) << c.why;  // a refused record changes nothing
    }
}

TEST_F(ItemRecordTest, NegativeInkIsClampedAndNoted) {
    Metadata* item = MakeMetadata();
    item->Deserialize(R"({"ink": -2})");
    EXPECT_EQ(item->data.ink, 0.0f);
    // Taking the issues also clears them: the first call returns the one note about the ink, the
    // second nothing.
    EXPECT_EQ(item->TakeDataIssues().size(), 1u);
    EXPECT_TRUE(item->TakeDataIssues().empty());
}

}  // namespace
