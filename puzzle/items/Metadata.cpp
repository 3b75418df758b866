#include "puzzle/items/Metadata.h"

namespace Water::Items {

void Metadata::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    fresh.ink = reader.Float("ink", Presence::Required);
    if (fresh.ink < 0) {
        NoteDataIssue("the ink budget " + std::to_string(fresh.ink) + " is negative, set to 0");
        fresh.ink = 0;
    }
    fresh.hints = reader.Array<Hint>("hints", [](const RecordReader& r) {
        Hint h;
        h.position = r.Vector3("position");
        h.rotation = r.Float("rotation");
        h.points = r.Vector2Array("points");
        return h;
    });
    data = std::move(fresh);
}

std::string Metadata::Serialize() const {
    RecordWriter::OrderedJson hints = RecordWriter::OrderedJson::array();
    for (const Hint& h : data.hints) {
        RecordWriter w;
        w.Add("position", h.position).Add("rotation", h.rotation).Add("points", h.points);
        hints.push_back(w.json());
    }
    RecordWriter w;
    w.Add("ink", data.ink).Add("hints", std::move(hints));
    return w.str();
}

}  // namespace Water::Items
