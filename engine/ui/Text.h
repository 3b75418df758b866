#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

class Font;

// A label drawn with TrueType faces, rasterised at the canvas's pixel scale so it stays crisp.
// Glyphs the font lacks come from its fallback fonts (a language's font attached to it).
class Text : public Graphic {
public:
    static void Describe(TypeBuilder& t);

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }   // canvas units; default 36
    void SetFontSize(int size) { fontSize_ = std::max(1, size); }
    float fontScale() const { return fontScale_; }  // multiplies the size (a language's factor); default 1
    void SetFontScale(float scale);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    void SetFontKey(const std::string& key);

    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // break lines at the rect's width
    bool bestFit = false;       // pick the largest size in minSize..maxSize that fits the rect
    int minSize = 10;           // canvas units
    int maxSize = 40;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1;

    // The size used by the last layout (after best fit), canvas units.
    int usedFontSize() const { return usedSize_; }
    // The block's size in canvas units at the current layout.
    Vec2 preferredSize();
    int lineCount();
    // The link id of the rich-text link under a screen point, if any.
    std::optional<std::string> LinkAt(Vec2 screen);

    void Draw(UiDrawContext& ctx) override;

private:
    float PixelScale() const;
    void Rebuild(float scale);
    TextSettings Settings(float scale, int size) const;
    Rect BlockRect() const;  // where the block sits in the own rect, own space

    std::string text_;
    int fontSize_ = 36;
    float fontScale_ = 1;
    std::shared_ptr<Font> font_;

    std::string builtKey_;
    TextBlock block_;
    std::shared_ptr<Texture> texture_;
    float builtScale_ = 1;
    int usedSize_ = 0;
};

}  // namespace Engine::UI
