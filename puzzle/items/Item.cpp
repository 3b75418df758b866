/*
 * Converts an item's pose to and from five numbers in text and hands over the issues noted while
 * its record was read. Reading checks all values before it touches the transform, so a rejected
 * pose leaves the item as it was.
 */
#include "puzzle/items/Item.h"

#include <cmath>

#include "puzzle/items/NumberText.h"
#include "puzzle/level/LevelLimits.h"

namespace Water::Items {

void Item::DeserializeTransform(const std::string& data) {
    std::vector<std::string_view> fields = SplitPoseText(data);
    // Fields after the fifth are ignored.
    if (fields.size() < 5)
        throw ItemDataError("the pose \"" + data + "\" has " + std::to_string(fields.size()) + " numbers, 5 are needed");
    float v[5];
    for (int i = 0; i < 5; ++i) {
        auto parsed = ParseFloat(fields[i]);
        if (!parsed) throw ItemDataError("the pose \"" + data + "\" has \"" + std::string(fields[i]) + "\", not a finite number");
        v[i] = *parsed;
    }
    if (std::fabs(v[0]) > LevelLimits::kMaxCoordinate || std::fabs(v[1]) > LevelLimits::kMaxCoordinate)
        throw ItemDataError("the pose \"" + data + "\" places the item farther than " +
                            FormatFloat(LevelLimits::kMaxCoordinate) + " units from the origin");
    // Only the magnitude is limited, so negative scales, which mirror the item, pass.
    if (std::fabs(v[3]) > LevelLimits::kMaxScale || std::fabs(v[4]) > LevelLimits::kMaxScale)
        throw ItemDataError("the pose \"" + data + "\" scales the item by more than " + FormatFloat(LevelLimits::kMaxScale));
    Engine::Transform* t = transform();
    t->SetPosition({v[0], v[1]});
    t->SetRotation(v[2]);
    t->SetLocalScale({v[3], v[4]});
}

std::string Item::SerializeTransform() const {
    const Engine::Transform* t = transform();
    Engine::Vec2 p = t->position();
    Engine::Vec2 s = t->localScale();
    // Brings the angle into 0 up to but not including 360: 725 becomes 5 and -90 becomes 270.
    float r = std::fmod(t->rotation(), 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r = 0;  // fmod of a value just under 0 can round up to 360
    return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(r) + " " + FormatFloat(s.x) + " " +
           FormatFloat(s.y);
}

std::vector<std::string> Item::TakeDataIssues() {
    std::vector<std::string> out;
    // Swapping with an empty list also clears the member, so each issue is handed over once.
    out.swap(dataIssues_);
    return out;
}

}  // namespace Water::Items
