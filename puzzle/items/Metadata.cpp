/*
 * Converts the level's answer record between JSON text and the data struct. Reading builds a
 * separate copy, checks it against the level limits and replaces data only at the end; writing
 * emits the same keys from data. A negative ink budget is repaired and noted, while oversized
 * lists and negative tap waits reject the whole record by throwing ItemDataError.
 */
#include "puzzle/items/Metadata.h"

#include "puzzle/level/LevelLimits.h"

namespace Water::Items {

void Metadata::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    // Everything is read into a local copy, so a throw halfway leaves the previous data whole.
    Data fresh;
    fresh.ink = reader.Float("ink");
    if (fresh.ink < 0) {
        NoteDataIssue("the ink budget " + std::to_string(fresh.ink) + " is negative, set to 0");
        fresh.ink = 0;
    }
    fresh.hints = reader.Array<Hint>("hints", [](const RecordReader& r) {
        Hint h;
        h.position = r.Vector3("position");
        h.rotation = r.Float("rotation");
        h.points = r.Vector2Array("points");
        // Checked per drawing while the array is being read; the number of drawings is checked
        // once the array is complete.
        if (h.points.size() > static_cast<size_t>(LevelLimits::kMaxHintPoints))
            throw ItemDataError("a hint drawing has " + std::to_string(h.points.size()) + " points, more than the " +
                                std::to_string(LevelLimits::kMaxHintPoints) + " one may have");
        return h;
    });
    if (fresh.hints.size() > static_cast<size_t>(LevelLimits::kMaxHints))
        throw ItemDataError("the record has " + std::to_string(fresh.hints.size()) + " hint drawings, more than the " +
                            std::to_string(LevelLimits::kMaxHints) + " a level may have");
    // The key is optional: a record without it leaves taps empty, and Serialize then omits it
    // again.
    if (reader.Has("taps"))
        fresh.taps = reader.Array<Tap>("taps", [](const RecordReader& r) {
            Tap t;
            t.point = {r.Float("x"), r.Float("y")};
            t.wait = r.Float("wait");
            if (t.wait < 0) throw ItemDataError("a tap waits a negative time");
            return t;
        });
    // Taps share the limit of hint drawings; they have none of their own.
    if (fresh.taps.size() > static_cast<size_t>(LevelLimits::kMaxHints))
        throw ItemDataError("the record has " + std::to_string(fresh.taps.size()) + " taps, more than the " +
                            std::to_string(LevelLimits::kMaxHints) + " a level may have");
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
    if (!data.taps.empty()) {
        RecordWriter::OrderedJson taps = RecordWriter::OrderedJson::array();
        for (const Tap& t : data.taps) {
            RecordWriter tw;
            tw.Add("x", t.point.x).Add("y", t.point.y).Add("wait", t.wait);
            taps.push_back(tw.json());
        }
        w.Add("taps", std::move(taps));
    }
    return w.str();
}

}  // namespace Water::Items
