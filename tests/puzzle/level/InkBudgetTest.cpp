#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Resources.h"
#include "puzzle/level/LevelList.h"
#include "puzzle/level/LevelText.h"

// Stars go by the ink left: three above 0.66, two above 0.33. Every shipped budget lets the stored answer
// keep three, and no more than a way a tenth longer: a sloppier answer earns two or one.
TEST(ShippedLevels, BudgetsGiveThreeStarsToTheAnswerAndFewerToALongerWay) {
    auto list = Water::LevelList::FromResource("Levels/main/list_control");
    ASSERT_TRUE(list.has_value());
    for (const std::string& name : list->levelNames) {
        auto text = Engine::Resources::LoadText("Levels/main/" + name);
        ASSERT_TRUE(text.has_value()) << name;
        float ink = 0, answer = 0;
        for (const Water::LevelEntry& e : Water::LevelText::Split(*text)) {
            if (e.templateName != "Metadata") continue;
            nlohmann::json meta = nlohmann::json::parse(e.itemData, nullptr, false);
            ASSERT_TRUE(meta.is_object()) << name;
            ink = meta.value("ink", 0.0f);
            for (const nlohmann::json& hint : meta.value("hints", nlohmann::json::array())) {
                const nlohmann::json& points = hint["points"];
                for (std::size_t i = 1; i < points.size(); ++i)
                    answer += std::hypot(points[i].value("x", 0.0f) - points[i - 1].value("x", 0.0f),
                                         points[i].value("y", 0.0f) - points[i - 1].value("y", 0.0f));
            }
        }
        ASSERT_GT(answer, 0) << name;
        EXPECT_GT(1 - answer / ink, 0.66f) << name << ": the answer leaves too little ink for three stars";
        EXPECT_LE(1 - 1.1f * answer / ink, 0.66f) << name << ": a way a tenth longer still earns three stars";
    }
}
