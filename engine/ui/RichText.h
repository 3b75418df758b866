#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::UI {

// A stretch of text with one style.
struct RichSpan {
    std::string text;             // UTF-8
    std::optional<Color> color;   // none: the text's own colour
    float size = 0;               // > 0: absolute size in canvas units
    float sizeScale = 1;          // relative size (from "<size=150%>")
    bool bold = false;
    std::string link;             // link id, empty outside links

    bool sameStyle(const RichSpan& o) const {
        return color == o.color && size == o.size && sizeScale == o.sizeScale && bold == o.bold && link == o.link;
    }
};

// The rich-text subset: <color=#rrggbb> or #rrggbbaa (quotes allowed) ... </color>, <size=40> or
// <size=150%> ... </size>, <b> ... </b>, <link=id> or <link="id"> ... </link>. Tags nest; a tag that
// is not one of these, or is malformed, stays in the text as typed; a closing tag without its
// opening one is dropped; tags left open run to the end.
std::vector<RichSpan> ParseRichText(std::string_view text);
// The text with the recognised tags removed.
std::string StripRichText(std::string_view text);

}  // namespace Engine::UI
