/*
 * Reads a text script of input events and plays it back by frame number. Parse turns a good event
 * line into one entry, or two where a press needs its release, and logs and counts the bad ones.
 * TakeDue then walks the sorted entries with next_, which it only moves forward, so frames should
 * be asked for in rising order. Object names are looked up when the event plays, because the
 * object may move or appear after the script is read.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/PointerTargets.h"
#include "engine/platform/SafeFile.h"

namespace Engine {
namespace {

// The words are views into the line, so the script text has to outlive them. A carriage return
// counts as blank, which lets files with Windows line ends parse alike.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// from_chars stops at the first character it cannot use, so the end test is what refuses "12a". A
// leading plus sign and a number too large for 64 bits fail as well.
bool readInt(std::string_view text, std::int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool readFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", which are no positions, hence the isfinite test.
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

std::string quoted(std::string_view word) {
    std::string out;
    out.reserve(word.size() + 2);
    out.push_back('"');
    out.append(word);
    out.push_back('"');
    return out;
}

// kind is the first event an action makes; Parse adds the release for "tap" and "back" itself.
// Actions without a position accept no further words.
struct Action {
    std::string_view name;
    InputEvent::Kind kind;
    bool hasPosition;
};
constexpr Action kActions[] = {
    {"down", InputEvent::Kind::PointerDown, true},
    {"move", InputEvent::Kind::PointerMove, true},
    {"up", InputEvent::Kind::PointerUp, true},
    {"tap", InputEvent::Kind::PointerDown, true},
    {"back", InputEvent::Kind::KeyDown, false},
    {"quit", InputEvent::Kind::WindowClose, false},
};

}  // namespace

ScriptedInput::ScriptedInput(std::vector<Entry> entries) : entries_(std::move(entries)) {
    // The stable sort keeps entries of one frame in their given order, so a down written before an
    // up on the same frame still comes first. Entries can be passed in directly, so they are
    // sorted here even though Parse sorts its own.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
}

ScriptedInput::Parsed ScriptedInput::Parse(std::string_view text, const std::string& sourceName) {
    Parsed parsed;
    bool normalized = false;
    int lineNumber = 0;
    size_t pos = 0;
    // The last line needs no newline. A text that ends in one gives a final empty line, which is
    // skipped; pos then passes the end and the loop stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The cut happens before the words are split, so an object name cannot contain this
        // character.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            Log::Error(sourceName + " line " + std::to_string(lineNumber) + ": " + why + "; the line is skipped.");
            ++parsed.badLines;
        };
        // The setting holds for the lines below it until the next "units" line, and scripts start
        // in pixels.
        if (w[0] == "units") {
            if (w.size() == 2 && w[1] == "pixels") normalized = false;
            else if (w.size() == 2 && (w[1] == "normalized" || w[1] == "normalised")) normalized = true;
            else bad("\"units\" takes \"pixels\" or \"normalized\"");
            continue;
        }
        std::int64_t frame = 0;
        if (!readInt(w[0], frame) || frame < 0) {
            bad("the line must start with a frame number of 0 or more, not " + quoted(w[0]));
            continue;
        }
        if (w.size() < 2) {
            bad("a frame number needs an action after it");
            continue;
        }
        const Action* action = nullptr;
        for (const auto& a : kActions)
            if (a.name == w[1]) action = &a;
        if (!action) {
            bad("unknown action " + quoted(w[1]) + " (down, move, up, tap, back or quit)");
            continue;
        }
        Entry entry;
        entry.frame = frame;
        entry.line = lineNumber;
        entry.event.kind = action->kind;
        const bool tap = action->name == "tap";
        // A name may hold blanks; one that starts like a number is a position (or a broken one).
        const bool byName = action->hasPosition && w.size() >= 3 && action->kind != InputEvent::Kind::PointerMove &&
                            std::string_view("0123456789+-.").find(w[2].front()) == std::string_view::npos;
        // "5 tap 10 20" is refused here as well as a bare "5 tap", because a word that starts like
        // a number is not taken as a name.
        if (tap && !byName) {
            bad("\"tap\" needs the name of an object");
            continue;
        }
        if (byName) {
            // The words are joined with single blanks, so a run of blanks or tabs in a name
            // shrinks to one; an object whose own name has two in a row will not match.
            for (size_t i = 2; i < w.size(); ++i) {
                if (i > 2) entry.target.push_back(' ');
                entry.target.append(w[i]);
            }
        } else if (action->hasPosition) {
            // A "move" with a name also ends up here and fails the test for two numbers.
            float x = 0, y = 0;
            if (w.size() != 4 || !readFloat(w[2], x) || !readFloat(w[3], y)) {
                bad(quoted(w[1]) + " needs two numbers, x and y");
                continue;
            }
            if (normalized && (x < 0 || x > 1 || y < 0 || y > 1)) {
                bad("normalized coordinates run from 0 to 1");
                continue;
            }
            entry.event.position = {x, y};
            // Kept with the entry because the screen size is known only at playback, and a later
            // "units" line must not change this one.
            entry.normalized = normalized;
        } else if (w.size() != 2) {
            bad(quoted(w[1]) + " takes nothing after it");
            continue;
        }
        // "10 tap Play" becomes a press on frame 10 and a release on frame 11. The first push
        // stores a copy, so the same entry can then be altered into the release, which reuses the
        // press's point even if the object has moved or gone by then.
        if (tap) {
            entry.tapPress = true;
            parsed.entries.push_back(entry);
            entry.tapPress = false;
            // At the largest frame number the release stays on the same frame, since adding 1
            // would overflow.
            entry.frame = frame < std::numeric_limits<std::int64_t>::max() ? frame + 1 : frame;
            entry.event.kind = InputEvent::Kind::PointerUp;
            entry.atLastTarget = true;
        }
        if (action->name == "back") {
            entry.event.key = KeyCode::Escape;
            parsed.entries.push_back(entry);
            // Released on the next frame; on the last frame a run could count, on the same one.
            entry.frame = frame < std::numeric_limits<std::int64_t>::max() ? frame + 1 : frame;
            entry.event.kind = InputEvent::Kind::KeyUp;
        }
        // Adds the only event of a plain action, or the release half of "tap" and "back".
        parsed.entries.push_back(entry);
    }
    // Releases are stored right after their press, ahead of later lines. "10 tap Play" followed by
    // "10 back" gives frames 10, 11, 10, 11, which become 10, 10, 11, 11.
    std::stable_sort(parsed.entries.begin(), parsed.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return parsed;
}

std::unique_ptr<ScriptedInput> ScriptedInput::FromFile(const std::filesystem::path& path, std::string* error) {
    // Pipes are read too (a script from a process substitution), never more than kMaxScriptBytes.
    SafeFile::ReadResult read = SafeFile::ReadStream(path, kMaxScriptBytes);
    if (!read.ok()) {
        std::string why = read.status == SafeFile::Status::Missing ? path.string() + " does not exist" : read.error;
        Log::Error("The input script could not be read: " + why + ".");
        if (error) *error = "the input script could not be read: " + why + ".";
        return nullptr;
    }
    Parsed parsed = Parse(AsText(read.content), path.string());
    // Bad lines do not fail the load; null is returned only when the file could not be read.
    if (parsed.badLines > 0)
        Log::Warning("The input script " + path.string() + " had " + std::to_string(parsed.badLines) +
                     " bad lines; the other " + std::to_string(parsed.entries.size()) + " events play.");
    return std::make_unique<ScriptedInput>(std::move(parsed.entries));
}

std::optional<Vec2> ScriptedInput::Locate(std::string_view name) {
    Runtime* rt = Runtime::Current();
    // With no runtime, or no system that knows the targets, the name counts as not found.
    const PointerTargets* targets = rt ? rt->system<PointerTargets>() : nullptr;
    if (!targets) return std::nullopt;
    return targets->CentreOf(name);
}

std::vector<InputEvent> ScriptedInput::TakeDue(std::int64_t frame, int screenWidth, int screenHeight) {
    std::vector<InputEvent> out;
    // Entries of frames that were passed over are caught up: if 4 is followed by 7, those of 5, 6
    // and 7 all come out now, in order.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        // next_ moves on before anything can be skipped, so an event whose object is missing is
        // not tried again on the next frame.
        const Entry& e = entries_[next_++];
        InputEvent event = e.event;
        if (e.atLastTarget) {
            if (!tapTarget_) continue;  // its press found nothing and was reported
            event.position = *tapTarget_;
            out.push_back(event);
            continue;
        }
        if (!e.target.empty()) {
            std::optional<Vec2> at = Locate(e.target);
            // Stored even when nothing was found, so the release of a failed tap is dropped and
            // does not land on an earlier tap's point.
            if (e.tapPress) tapTarget_ = at;
            if (!at) {
                Log::Error("Input script line " + std::to_string(e.line) + ": no active, visible object named " +
                           Engine::quoted(e.target) + " on frame " + std::to_string(frame) + "; the event is skipped.");
                continue;
            }
            event.position = *at;
            out.push_back(event);
            continue;
        }
        // On a screen of 540 by 960, the normalized point 0.5, 0.25 becomes pixel 270, 240.
        if (e.normalized)
            event.position = {event.position.x * static_cast<float>(screenWidth), event.position.y * static_cast<float>(screenHeight)};
        out.push_back(event);
    }
    return out;
}

}  // namespace Engine
