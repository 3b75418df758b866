#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/resources/Json.h"
#include "puzzle/items/Item.h"

namespace Water::Items {

// A 3D vector of an item record (hint positions); z is kept but the game lives at z 0.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// Reads one item record, member by member. A member that the JSON lacks (or that is null) reads as
// the zero value of its type (0, false, "", no elements); what the physics must never see is refused:
// a record that is not a JSON object, a member of the wrong kind or a non-finite number (each an
// ItemDataError). Sizes that are zero or negative are clamped and noted on the item.
class RecordReader {
public:
    // Parses the record text; an empty or broken text is an ItemDataError.
    RecordReader(const std::string& text, Item& owner);
    // A nested record (an element of an array member); `where` names it in messages.
    RecordReader(const Engine::Json& object, Item& owner, std::string where);
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    float Float(const char* name) const;
    int Int(const char* name) const;
    bool Bool(const char* name) const;
    std::string Text(const char* name) const;
    Engine::Vec2 Vector2(const char* name) const;
    Vec3 Vector3(const char* name) const;
    // A length that must be above zero: smaller values become `minimum` (world units) and are noted.
    float Length(const char* name, float minimum = 0.05f) const;
    // A width and height that must be above zero, clamped the same way per component.
    Engine::Vec2 Size(const char* name, float minimum = 0.05f) const;
    // An array of records, each read by `element` through a nested reader.
    template <class T>
    std::vector<T> Array(const char* name, const std::function<T(const RecordReader&)>& element) const {
        std::vector<T> out;
        const Engine::Json* j = Member(name);
        if (!j) return out;
        if (!j->is_array()) Fail(name, "is not an array");
        for (size_t i = 0; i < j->size(); ++i)
            out.push_back(element(RecordReader((*j)[i], owner_, where_ + name + "[" + std::to_string(i) + "].")));
        return out;
    }
    // Floats of a 2D vector array ("points").
    std::vector<Engine::Vec2> Vector2Array(const char* name) const;

    bool Has(const char* name) const;
    Item& owner() const { return owner_; }

private:
    const Engine::Json* Member(const char* name) const;
    [[noreturn]] void Fail(const char* name, const std::string& what) const;
    float Number(const Engine::Json& j, const std::string& name) const;
    Engine::Vec2 ReadVector2(const Engine::Json& j, const std::string& name) const;

    Engine::Json parsed_;
    const Engine::Json* object_ = nullptr;
    Item& owner_;
    std::string where_;
};

// Writes one item record as JSON with the members in the order they are added (the order of
// declaration); vectors as {"x", "y"} objects, floats in their shortest form.
class RecordWriter {
public:
    using OrderedJson = nlohmann::ordered_json;

    RecordWriter& Add(const char* name, float value);
    RecordWriter& Add(const char* name, int value);
    RecordWriter& Add(const char* name, bool value);
    RecordWriter& Add(const char* name, const std::string& value);
    RecordWriter& Add(const char* name, Engine::Vec2 value);
    RecordWriter& Add(const char* name, Vec3 value);
    RecordWriter& Add(const char* name, const std::vector<Engine::Vec2>& values);
    RecordWriter& Add(const char* name, OrderedJson value);

    static OrderedJson Of(Engine::Vec2 value);
    static OrderedJson Of(Vec3 value);
    const OrderedJson& json() const { return json_; }
    std::string str() const { return json_.dump(); }

private:
    OrderedJson json_ = OrderedJson::object();
};

}  // namespace Water::Items
