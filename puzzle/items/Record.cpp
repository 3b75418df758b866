/*
 * Converts item records between JSON text and typed values. On reading, the typed methods look a
 * member up through Member, which treats missing and null alike, and then check its kind; numbers
 * of vectors and floats pass through Number, which keeps non-finite values out. Length and Size
 * repair small values and report them to the owner instead of throwing. On writing, the Add
 * overloads collect members in an ordered object and return the writer for chaining.
 */
#include "puzzle/items/Record.h"

#include <cmath>
#include <limits>

#include "puzzle/items/NumberText.h"

namespace Water::Items {

using Engine::Json;
using Engine::Vec2;

RecordReader::RecordReader(const std::string& text, Item& owner) : owner_(owner) {
    if (text.empty()) throw ItemDataError("the record is empty");
    // With exceptions turned off, the parser marks broken text as discarded, so the failure can be
    // reported as an ItemDataError that quotes the record.
    parsed_ = Json::parse(text, nullptr, false);
    if (parsed_.is_discarded()) throw ItemDataError("the record \"" + text + "\" is not JSON");
    if (!parsed_.is_object()) throw ItemDataError("the record \"" + text + "\" is not a JSON object");
    // Points into this reader's own parsed_; a copied reader would still point into the first one,
    // which is why copying is deleted.
    object_ = &parsed_;
}

// Keeps a pointer to the caller's object, which must outlive this reader. The where text is put
// directly before member names, so it carries its own closing dot: "parts[2]." and "mass" give
// "parts[2].mass" in messages.
RecordReader::RecordReader(const Json& object, Item& owner, std::string where)
    : object_(&object), owner_(owner), where_(std::move(where)) {
    if (!object.is_object()) throw ItemDataError("the record member " + where_ + " is not a JSON object");
}

// True for a member that is present but null, although the typed methods read that one as missing.
bool RecordReader::Has(const char* name) const { return object_->contains(name); }

const Json* RecordReader::Member(const char* name) const {
    auto it = object_->find(name);
    if (it == object_->end() || it->is_null()) return nullptr;
    return &*it;
}

void RecordReader::Fail(const char* name, const std::string& what) const {
    throw ItemDataError("the record member \"" + where_ + name + "\" " + what);
}

float RecordReader::Number(const Json& j, const std::string& name) const {
    if (!j.is_number()) throw ItemDataError("the record member \"" + where_ + name + "\" is not a number");
    double d = j.get<double>();
    // Checked as a double, before narrowing: 1e39 is finite as a double but does not fit a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw ItemDataError("the record member \"" + where_ + name + "\" is not a finite number");
    return static_cast<float>(d);
}

// A missing x or y keeps its default, but an explicit null is refused by Number, unlike a null
// member at the top of the record.
Vec2 RecordReader::ReadVector2(const Json& j, const std::string& name) const {
    if (!j.is_object()) throw ItemDataError("the record member \"" + where_ + name + "\" is not an {x, y} object");
    Vec2 v;
    if (auto x = j.find("x"); x != j.end()) v.x = Number(*x, name + ".x");
    if (auto y = j.find("y"); y != j.end()) v.y = Number(*y, name + ".y");
    return v;
}

float RecordReader::Float(const char* name) const {
    const Json* j = Member(name);
    return j ? Number(*j, name) : 0.0f;
}

int RecordReader::Int(const char* name) const {
    const Json* j = Member(name);
    if (!j) return 0;
    if (j->is_number_integer()) {
        auto v = j->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail(name, "is out of range");
        return static_cast<int>(v);
    }
    // Whole numbers written with a fraction or exponent are accepted: 3.0 reads as 3, while 3.5 is
    // refused.
    float f = Number(*j, name);
    if (f != std::floor(f)) Fail(name, "is not a whole number");
    // The largest int, 2147483647, rounds up to 2147483648 as a float, so the upper test must be
    // >= to keep the cast in range. The smallest int is exact and stays allowed.
    if (f < static_cast<float>(std::numeric_limits<int>::min()) || f >= static_cast<float>(std::numeric_limits<int>::max()))
        Fail(name, "is out of range");
    return static_cast<int>(f);
}

bool RecordReader::Bool(const char* name) const {
    const Json* j = Member(name);
    if (!j) return false;
    if (!j->is_boolean()) Fail(name, "is not true or false");
    return j->get<bool>();
}

std::string RecordReader::Text(const char* name) const {
    const Json* j = Member(name);
    if (!j) return {};
    if (!j->is_string()) Fail(name, "is not a text");
    return j->get<std::string>();
}

Vec2 RecordReader::Vector2(const char* name) const {
    const Json* j = Member(name);
    return j ? ReadVector2(*j, name) : Vec2{};
}

Vec3 RecordReader::Vector3(const char* name) const {
    const Json* j = Member(name);
    if (!j) return {};
    Vec2 xy = ReadVector2(*j, name);
    Vec3 v{xy.x, xy.y, 0};
    if (auto z = j->find("z"); z != j->end()) v.z = Number(*z, std::string(name) + ".z");
    return v;
}

// A missing member reads as 0, so with a positive minimum it is raised and noted too.
float RecordReader::Length(const char* name, float minimum) const {
    float v = Float(name);
    if (v < minimum) {
        owner_.NoteDataIssue("the record member \"" + where_ + name + "\" is " + FormatFloat(v) + ", raised to " +
                             FormatFloat(minimum));
        v = minimum;
    }
    return v;
}

Vec2 RecordReader::Size(const char* name, float minimum) const {
    Vec2 v = Vector2(name);
    if (v.x < minimum || v.y < minimum) {
        // Each side is raised on its own: with a minimum of 0.05, (3, 0) becomes (3, 0.05), and
        // one note covers both sides.
        Vec2 clamped{std::max(v.x, minimum), std::max(v.y, minimum)};
        owner_.NoteDataIssue("the record member \"" + where_ + name + "\" is (" + FormatFloat(v.x) + ", " +
                             FormatFloat(v.y) + "), raised to (" + FormatFloat(clamped.x) + ", " +
                             FormatFloat(clamped.y) + ")");
        v = clamped;
    }
    return v;
}

std::vector<Vec2> RecordReader::Vector2Array(const char* name) const {
    std::vector<Vec2> out;
    const Json* j = Member(name);
    if (!j) return out;
    if (!j->is_array()) Fail(name, "is not an array");
    // The index goes into the name, so a bad number is reported as, for example, "points[2].x".
    for (size_t i = 0; i < j->size(); ++i) out.push_back(ReadVector2((*j)[i], std::string(name) + "[" + std::to_string(i) + "]"));
    return out;
}

RecordWriter::OrderedJson RecordWriter::Of(Vec2 value) {
    OrderedJson j = OrderedJson::object();
    j["x"] = TidyFloat(value.x);
    j["y"] = TidyFloat(value.y);
    return j;
}

RecordWriter::OrderedJson RecordWriter::Of(Vec3 value) {
    OrderedJson j = OrderedJson::object();
    j["x"] = TidyFloat(value.x);
    j["y"] = TidyFloat(value.y);
    j["z"] = TidyFloat(value.z);
    return j;
}

// Adding a name a second time replaces its value but keeps its first place in the order.
RecordWriter& RecordWriter::Add(const char* name, float value) { json_[name] = TidyFloat(value); return *this; }
RecordWriter& RecordWriter::Add(const char* name, int value) { json_[name] = value; return *this; }
RecordWriter& RecordWriter::Add(const char* name, bool value) { json_[name] = value; return *this; }
RecordWriter& RecordWriter::Add(const char* name, const std::string& value) { json_[name] = value; return *this; }
RecordWriter& RecordWriter::Add(const char* name, Vec2 value) { json_[name] = Of(value); return *this; }
RecordWriter& RecordWriter::Add(const char* name, Vec3 value) { json_[name] = Of(value); return *this; }
RecordWriter& RecordWriter::Add(const char* name, OrderedJson value) { json_[name] = std::move(value); return *this; }
// An empty list is written as [] and not left out.
RecordWriter& RecordWriter::Add(const char* name, const std::vector<Vec2>& values) {
    OrderedJson a = OrderedJson::array();
    for (Vec2 v : values) a.push_back(Of(v));
    json_[name] = std::move(a);
    return *this;
}

}  // namespace Water::Items
