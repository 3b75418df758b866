/*
 * Turns styled text into positioned runs and then into a picture. Build splits the text into
 * atoms, measures each with its real face, breaks them greedily into lines of atom indices, and
 * places the non-space atoms as runs in whole pixels from the block's top-left. Rasterise later
 * draws those runs, looking each face up again by font, size and weight. A block without runs can
 * still have a size and a line count, as with text made of spaces.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace Engine::UI {
namespace {

// Decodes one UTF-8 code point at i (advancing i); broken bytes give U+FFFD.
char32_t decode(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length, and 0 marks a byte that cannot start
    // one. For E2 82 AC the length is 3, and the payload bits 2, 02 and 2C combine to U+20AC.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + static_cast<size_t>(n) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < n; ++k) {
        auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cb >> 6) != 2) {
            // Stepping over just the lead byte lets decoding resume at the byte that broke the
            // sequence. Each call advances i by at least one, which is what ends the caller's
            // loop.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += static_cast<size_t>(n);
    return c;
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// The smallest piece that line breaking moves as a unit. Its metrics stay zero when no face is
// available, so it then takes no room.
struct Atom {
    std::string text;
    const Font* font;
    int pixelSize;
    bool bold;
    Color color;
    std::string link;
    bool space = false, newline = false;
    bool unspaced = false;  // a character of a script without spaces: breaks on both sides
    float width = 0;
    int ascent = 0, height = 0, skip = 0;
};

TTF_Font* faceOf(const Font* f, int px, bool bold) { return static_cast<TTF_Font*>(f ? f->Face(px, bold) : nullptr); }

}  // namespace

TextBlock TextLayout::Build(const TextSettings& s) {
    TextBlock block;
    if (!s.font || !s.font->ok()) return block;
    std::vector<RichSpan> spans;
    if (s.richText) spans = ParseRichText(s.text);
    else {
        RichSpan plain;
        plain.text = s.text;
        spans.push_back(std::move(plain));
    }

    // Split into atoms: words, runs of spaces, single characters of unspaced scripts, line breaks.
    std::vector<Atom> atoms;
    for (const auto& span : spans) {
        // A size from a tag is in canvas units and needs unitScale, whereas pixelSize is already
        // in target pixels. The span's sizeScale applies to both.
        float size = span.size > 0 ? span.size * s.unitScale : s.pixelSize;
        int px = std::max(1, static_cast<int>(std::lround(size * span.sizeScale)));
        // Full alpha is forced on the default colour because the text's alpha is applied when the
        // finished picture is drawn.
        Color color = span.color.value_or(s.color.withAlpha(1));
        bool bold = s.bold || span.bold;
        size_t i = 0;
        while (i < span.text.size()) {
            size_t start = i;
            char32_t c = decode(span.text, i);
            // Dropping the carriage return makes a CR LF pair count as one line break.
            if (c == '\r') continue;
            std::string piece = span.text.substr(start, i - start);
            bool isSpace = c == ' ' || c == '\t';
            bool isNewline = c == '\n';
            bool anywhere = breaksAnywhere(c);
            // The font is chosen per character, so a character served by a different font starts a
            // new atom even in the middle of a word.
            const Font* font = s.font->FontFor(c);
            Atom* last = atoms.empty() ? nullptr : &atoms.back();
            // An atom has one style and one kind of content, since it is measured and drawn with a
            // single call. Line breaks and characters of unspaced scripts stay alone.
            bool joins = last && !isNewline && !last->newline && last->space == isSpace && !anywhere && !last->unspaced &&
                         last->font == font && last->pixelSize == px && last->bold == bold && last->color == color &&
                         last->link == span.link;
            if (joins) {
                last->text += piece;
                continue;
            }
            Atom a{isNewline ? std::string() : piece, font, px, bold, color, span.link};
            a.space = isSpace;
            a.newline = isNewline;
            a.unspaced = anywhere;
            atoms.push_back(std::move(a));
        }
    }
    // Empty text, or text of carriage returns alone, yields a block with no size and a line count
    // of 0.
    if (atoms.empty()) return block;

    for (auto& a : atoms) {
        TTF_Font* f = faceOf(a.font, a.pixelSize, a.bold);
        if (!f) continue;
        a.ascent = TTF_FontAscent(f);
        a.height = TTF_FontHeight(f);
        a.skip = TTF_FontLineSkip(f);
        int w = 0, h = 0;
        if (!a.text.empty() && TTF_SizeUTF8(f, a.text.c_str(), &w, &h) == 0) a.width = static_cast<float>(w);
    }

    // Greedy line breaking; spaces at the end of a line take no room.
    std::vector<std::vector<size_t>> lines(1);
    float lineW = 0;
    for (size_t k = 0; k < atoms.size(); ++k) {
        const Atom& a = atoms[k];
        if (a.newline) {
            lines.emplace_back();
            lineW = 0;
            continue;
        }
        // A word that does not fit moves to a new line, and the spaces before it are dropped. With
        // a maximum of 100, a word of 60, a space of 5 and a word of 40 reach 105, so the second
        // word wraps. The check for a non-empty line keeps an overlong word from wrapping forever:
        // it stays on its own line and overflows.
        if (s.wrap && s.maxWidth > 0 && !a.space && !lines.back().empty() && lineW + a.width > s.maxWidth + 0.5f) {
            while (!lines.back().empty() && atoms[lines.back().back()].space) lines.back().pop_back();
            lines.emplace_back();
            lineW = 0;
        }
        if (a.space && lines.back().empty() && lines.size() > 1 && !atoms[k - 1].newline) continue;
        lines.back().push_back(k);
        lineW += a.width;
    }

    // Empty lines have no atoms to take metrics from, so they use those of the base face, or the
    // pixel size when there is no face.
    TTF_Font* baseFace = faceOf(s.font.get(), std::max(1, static_cast<int>(std::lround(s.pixelSize))), s.bold);
    int baseAscent = baseFace ? TTF_FontAscent(baseFace) : static_cast<int>(s.pixelSize);
    int baseHeight = baseFace ? TTF_FontHeight(baseFace) : static_cast<int>(s.pixelSize);
    int baseSkip = baseFace ? TTF_FontLineSkip(baseFace) : static_cast<int>(s.pixelSize);

    float y = 0, maxW = 0;
    std::vector<float> widths;
    for (auto& line : lines) {
        float w = 0;
        for (size_t k : line) w += atoms[k].width;
        // Trailing spaces do not count towards alignment.
        for (auto it = line.rbegin(); it != line.rend() && atoms[*it].space; ++it) w -= atoms[*it].width;
        widths.push_back(w);
        maxW = std::max(maxW, w);
    }
    float alignX = AnchorFractionX(s.alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        int ascent = baseAscent, height = baseHeight, skip = baseSkip;
        if (!lines[li].empty()) {
            // The base metrics are cleared so that a line set wholly in small text is not kept as
            // tall as the base size.
            ascent = height = skip = 0;
            for (size_t k : lines[li]) {
                ascent = std::max(ascent, atoms[k].ascent);
                height = std::max(height, atoms[k].height);
                skip = std::max(skip, atoms[k].skip);
            }
        }
        // Lines are aligned within the widest line, not within the wrapping width; placing the
        // block in its rect is left to the caller. A line of 60 in a block of 100 starts at 20
        // when centred. Rounding matters because Rasterise truncates box positions to whole
        // pixels.
        float x = std::round((maxW - widths[li]) * alignX);
        for (size_t k : lines[li]) {
            const Atom& a = atoms[k];
            if (!a.space) {
                // Atoms of different sizes share a baseline: with a line ascent of 30, an atom
                // whose ascent is 20 is moved down by 10.
                TextBlock::Run r{a.text, a.font, a.pixelSize, a.bold, a.color, a.link,
                                 Rect{x, y + static_cast<float>(ascent - a.ascent), a.width, static_cast<float>(a.height)}, a.ascent};
                block.runs.push_back(std::move(r));
            }
            // Spaces make no run but still push the next one along.
            x += a.width;
        }
        bool last = li + 1 == lines.size();
        // The last line adds its full height and the others their scaled advance. Two lines with
        // an advance of 40, a height of 38 and a spacing of 1.5 come to 60 + 38 = 98.
        y += last ? static_cast<float>(height) : std::round(static_cast<float>(skip) * s.lineSpacing);
    }
    block.size = {std::ceil(maxW), std::ceil(y)};
    block.lineCount = static_cast<int>(lines.size());
    return block;
}

Image TextLayout::Rasterise(const TextBlock& block) {
    int w = std::max(1, static_cast<int>(block.size.x)), h = std::max(1, static_cast<int>(block.size.y));
    Image img(w, h);
    for (const auto& run : block.runs) {
        TTF_Font* f = faceOf(run.font, run.pixelSize, run.bold);
        if (!f || run.text.empty()) continue;
        // Glyphs are rendered white so that their alpha gives pure coverage; the run's colour is
        // mixed in below.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        // RGBA32 fixes the byte order as R, G, B, A on every platform, which the read of byte 3 as
        // alpha relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        SDL_LockSurface(rgba);
        const int ox = static_cast<int>(run.box.x), oy = static_cast<int>(run.box.y);
        const Color32 c = Color32::From(run.color);
        for (int yy = 0; yy < rgba->h; ++yy) {
            int ty = oy + yy;
            // A glyph surface can reach past the block, so rows and columns outside the picture
            // are skipped.
            if (ty < 0 || ty >= h) continue;
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + yy * rgba->pitch;
            Color32* dst = img.row(ty);
            for (int xx = 0; xx < rgba->w; ++xx) {
                int tx = ox + xx;
                if (tx < 0 || tx >= w) continue;
                unsigned a = src[xx * 4 + 3];
                if (a == 0) continue;
                Color32& d = dst[tx];
                // Straight-alpha "over": glyphs of neighbouring runs may touch.
                unsigned outA = a + d.a * (255 - a) / 255;
                // Each colour is weighted by its alpha and divided by the result's alpha. Coverage
                // 128 of 255 red over opaque black gives alpha 255 and red 128; over a fully
                // transparent pixel the run's colour comes out unchanged.
                auto mix = [&](unsigned s, unsigned dd) {
                    return static_cast<std::uint8_t>(outA ? (s * a + dd * d.a * (255 - a) / 255) / outA : 0);
                };
                d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(outA)};
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return img;
}

}  // namespace Engine::UI
