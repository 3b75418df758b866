/*
 * Checks that level text splits into three-field entries separated by bars and joins back without
 * loss.
 */
#include <gtest/gtest.h>

#include "puzzle/level/LevelText.h"

using Water::LevelEntry;
using Water::LevelText;

// Pieces are taken three at a time and leftovers dropped. Six bars make seven empty pieces, hence
// two empty entries. An empty third field still counts, but only if its bar is there. Spaces are
// kept.
TEST(LevelText, SplitsTripletsAndIgnoresAnIncompleteTail) {
    struct Case {
        const char* text;
        std::vector<LevelEntry> expected;
    } cases[] = {
        {"", {}},
        {"Glass|0 0 0 1 1", {}},
        {"Glass|0 0 0 1 1|", {{"Glass", "0 0 0 1 1", ""}}},
        {"Glass|0 0 0 1 1||", {{"Glass", "0 0 0 1 1", ""}}},
        {"A|p|{}|B|q|{\"x\":1}|C", {{"A", "p", "{}"}, {"B", "q", "{\"x\":1}"}}},
        {"||||||", {{"", "", ""}, {"", "", ""}}},
        {" A | p |", {{" A ", " p ", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelText::Split(c.text), c.expected) << c.text;
}

TEST(LevelText, JoinIsTheInverseOfSplit) {
    std::vector<LevelEntry> entries = {{"Metadata", "0 0 0 1 1", "{\"ink\":3}"}, {"Glass", "1 2 0 1 1", ""}};
    std::string text = LevelText::Join(entries);
    EXPECT_EQ(text, "Metadata|0 0 0 1 1|{\"ink\":3}|Glass|1 2 0 1 1|");
    EXPECT_EQ(LevelText::Split(text), entries);
}
