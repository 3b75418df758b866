#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "puzzle/level/LevelList.h"
#include "puzzle/level/LevelText.h"

namespace {

using Pieces = std::map<std::string, std::vector<std::pair<float, float>>>;  // positions by template

// The level's pieces, the answer's record left out (two levels with the same pieces are one puzzle).
Pieces PiecesOf(const std::string& text) {
    Pieces out;
    for (const Water::LevelEntry& e : Water::LevelText::Split(text)) {
        float x = 0, y = 0;
        if (e.templateName == "Metadata" || std::sscanf(e.transformData.c_str(), "%f %f", &x, &y) != 2) continue;
        out[e.templateName].push_back({x, y});
    }
    return out;
}

// Whether two levels look alike: three quarters of the pieces of the larger one each match, one to one, a
// piece of the same kind in the other within `near` units.
bool NearCopies(const Pieces& a, const Pieces& b, float near) {
    std::size_t matched = 0, sizeA = 0, sizeB = 0;
    for (const auto& [kind, spots] : b) sizeB += spots.size();
    for (const auto& [kind, spots] : a) {
        sizeA += spots.size();
        auto other = b.find(kind);
        if (other == b.end()) continue;
        std::vector<std::pair<float, float>> left = other->second;
        for (auto [x, y] : spots) {
            auto match = std::find_if(left.begin(), left.end(),
                                      [&](auto p) { return std::hypot(p.first - x, p.second - y) < near; });
            if (match == left.end()) continue;
            left.erase(match);
            ++matched;
        }
    }
    return 4 * matched >= 3 * std::max(sizeA, sizeB);
}

}  // namespace

TEST(NearCopies, MatchPieceByPieceOfTheSameKind) {
    const std::string level = "Metadata|0 0 0 1 1|{}|Pipe|0 5 0 1 1||Glass|1 -2 0 1 1||BoardStatic|0 0 0 1 1|{}";
    EXPECT_TRUE(NearCopies(PiecesOf(level), PiecesOf(level), 0.5f));
    EXPECT_TRUE(NearCopies(PiecesOf(level), PiecesOf("Pipe|0.3 5 0 1 1||Glass|1 -2.2 0 1 1||BoardStatic|0 0.4 0 1 1|{}"), 0.5f));
    // Three of four pieces in place is one layout; two of four, or a piece of another kind, is not.
    EXPECT_TRUE(NearCopies(PiecesOf(level), PiecesOf(level + "|Key|3 3 0 1 1|"), 0.5f));
    EXPECT_FALSE(NearCopies(PiecesOf(level), PiecesOf("Pipe|0 5 0 1 1||Glass|1 -2 0 1 1||BoardStatic|0 0.6 0 1 1|{}"), 0.5f));
    EXPECT_FALSE(NearCopies(PiecesOf(level), PiecesOf("Pipe|0 5 0 1 1||Glass|1 -2 0 1 1||LidStatic|0 0 0 1 1|"), 0.5f));
    EXPECT_FALSE(NearCopies(PiecesOf(level), PiecesOf(level + "|Key|3 3 0 1 1||Key|3 4 0 1 1|"), 0.5f));
}

// A player meets every shipped level once: no two files hold mostly the same pieces in the same places.
TEST(ShippedLevels, NoTwoAreNearCopies) {
    auto list = Water::LevelList::FromResource("Levels/main/list_control");
    ASSERT_TRUE(list.has_value());
    std::vector<std::pair<std::string, Pieces>> levels;
    for (const std::string& name : list->levelNames)
        if (auto text = Engine::Resources::LoadText("Levels/main/" + name)) levels.push_back({name, PiecesOf(*text)});
    ASSERT_EQ(levels.size(), list->levelNames.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (std::size_t j = i + 1; j < levels.size(); ++j)
            EXPECT_FALSE(NearCopies(levels[i].second, levels[j].second, 0.5f)) << levels[i].first << " and " << levels[j].first;
}
