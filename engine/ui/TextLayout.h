#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class Font;

// What to lay out. Sizes are in target pixels (canvas units times the canvas scale).
struct TextSettings {
    std::string text;
    bool richText = true;
    std::shared_ptr<Font> font;
    float pixelSize = 36;     // base size of a line's glyphs
    float unitScale = 1;      // target pixels per canvas unit, for sizes given in tags
    bool bold = false;
    Color color = Color::White();  // colour of text outside colour tags (alpha ignored: it is the tint's)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float maxWidth = 0;       // wrapping width; <= 0 never wraps
    float lineSpacing = 1;    // multiple of the font's line advance
};

// A laid-out block of text: lines of styled runs measured with the real faces, and the picture.
struct TextBlock {
    struct Run {
        std::string text;       // UTF-8
        const Font* font = nullptr;
        int pixelSize = 0;
        bool bold = false;
        Color color;
        std::string link;
        Rect box;               // in block pixels, origin top-left, y down
        int ascent = 0;
    };
    std::vector<Run> runs;
    Vec2 size;                  // block pixels
    int lineCount = 0;
    bool empty() const { return runs.empty(); }
};

class TextLayout {
public:
    static TextBlock Build(const TextSettings& settings);
    // The block drawn into a picture of its size (white where no colour applies).
    static Engine::Image Rasterise(const TextBlock& block);  // qualified: Engine::UI::Image is a widget
};

}  // namespace Engine::UI
