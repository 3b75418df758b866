#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Water::Items {

// A record or pose that a level must not use (not JSON, a missing required member, a non-finite
// number). The level reader logs it with the level and the item named and skips the item.
class ItemDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of every level object. An item exchanges its record (`Data`) as JSON text and its pose as
// "x y rotation scaleX scaleY"; the object's template is named after the class.
class Item : public Engine::Component {
public:
    // Editor hook when a field changes.
    virtual void OnValidate() { OnDataUpdatedInEditor(); }
    // Re-applies the record to sprites and colliders (shapes); nothing by default.
    virtual void OnDataUpdatedInEditor() {}
    // Replaces the record from its JSON text. Throws ItemDataError for data the level must not use;
    // a value that was clamped instead is noted with NoteDataIssue.
    virtual void Deserialize(const std::string& data) { (void)data; }
    // The record as JSON with every member present; "" for classes without one.
    virtual std::string Serialize() const { return ""; }
    // Water drops this item may put in play (pipes, balloons); a level's drops are bounded.
    virtual int DropsHeld() const { return 0; }

    // Sets world position, rotation and local scale from the pose text; throws ItemDataError when the
    // text has fewer than 5 numbers, one that is not a finite number, a place farther out than a level
    // reaches or a scale larger than a level uses (LevelLimits).
    void DeserializeTransform(const std::string& data);
    std::string SerializeTransform() const;

    // Problems that were mended while reading the record (clamped sizes); the reader logs and clears them.
    std::vector<std::string> TakeDataIssues();
    void NoteDataIssue(std::string issue) { dataIssues_.push_back(std::move(issue)); }

private:
    std::vector<std::string> dataIssues_;
};

// Pieces that carry a free text for the modes (the bonus mode drags "1", Zed'u Zizor labels pieces).
class ICustomData {
public:
    virtual ~ICustomData() = default;
    virtual std::string GetCustomData() const = 0;
};

}  // namespace Water::Items
