#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"

namespace Engine {

// Plays a text script of input events, one per line, for headless runs (--input FILE):
//
//   # a comment; blank lines are skipped
//   units pixels        coordinates of the lines below: "pixels" (the default) or "normalized"
//   <frame> down <x> <y>   primary button pressed
//   <frame> move <x> <y>   pointer moved (held or not)
//   <frame> up <x> <y>     primary button released
//   <frame> down NAME      primary button pressed at the centre of the object of that name
//   <frame> up NAME        primary button released there
//   <frame> tap NAME       pressed there on <frame>, released at the same point on the next frame
//   <frame> back           back key: pressed on <frame>, released on the next frame
//   <frame> quit           the window is closed: pause, focus loss, then quit
//
// <frame> counts from 0, the first frame the game runs; events of one frame keep their order.
// Pixels are screen pixels with the origin at the bottom-left corner and y up, as Input reports them;
// normalized coordinates run from 0 to 1 over the screen's width and height, also from the bottom-left.
// NAME is the rest of the line (blanks between words count as one; it cannot start like a number).
// The named object is the first active, visible one of that name in scene order, looked up when its
// event plays (PointerTargets); when there is none the event is logged and skipped.
// A bad line is logged with its line number and skipped.
class ScriptedInput : public EngineSystem {
public:
    struct Entry {
        std::int64_t frame = 0;
        InputEvent event;
        bool normalized = false;  // position is 0..1 of the screen, converted when played
        std::string target;       // non-empty: the position is the centre of the object of this name
        bool tapPress = false;      // the press of a tap, whose release follows it
        bool atLastTarget = false;  // the release of a tap: where its press went, found or not
        int line = 0;
    };
    struct Parsed {
        std::vector<Entry> entries;  // sorted by frame, stable
        int badLines = 0;
    };

    explicit ScriptedInput(std::vector<Entry> entries);

    static Parsed Parse(std::string_view text, const std::string& sourceName);
    // Scripts are short texts; a longer file (or an endless device) is refused rather than read.
    static constexpr std::size_t kMaxScriptBytes = 16u << 20;
    // The script of a file, or null when it cannot be read: missing, a folder, or past kMaxScriptBytes
    // (logged, and the reason in error).
    static std::unique_ptr<ScriptedInput> FromFile(const std::filesystem::path& path, std::string* error = nullptr);

    // The events due at or before this frame that were not played yet, in pixels.
    std::vector<InputEvent> TakeDue(std::int64_t frame, int screenWidth, int screenHeight);
    bool finished() const { return next_ >= entries_.size(); }
    size_t entryCount() const { return entries_.size(); }

private:
    static std::optional<Vec2> Locate(std::string_view name);

    std::vector<Entry> entries_;
    size_t next_ = 0;
    std::optional<Vec2> tapTarget_;
};

}  // namespace Engine
