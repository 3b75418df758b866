#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

// A TrueType face (with its bold face) and the fonts that supply the glyphs it lacks.
// Fonts are named by keys in the font table resources/Fonts/Fonts.json:
//   {"default": "DejaVuSans",
//    "fonts": {"DejaVuSans": {"file": "/usr/share/fonts/...ttf", "bold": "...", "index": 0}, ...},
//    "languages": {"KO": "NotoSansCJKkr-Medium SDF", ...}}
// Files are absolute paths or paths under resources/.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font of a key, loaded once; null (logged) when the key or its file is missing.
    static std::shared_ptr<Font> Load(const std::string& key);
    // The table's default font; never null while its file exists.
    static std::shared_ptr<Font> Default();
    // The key of the font a language needs besides the default ("" when none): the table's "languages".
    static std::string FallbackKeyForLanguage(const std::string& language);
    static std::shared_ptr<Font> FromFile(const std::string& key, const std::string& file, int faceIndex = 0,
                                          const std::string& boldFile = "");
    // Forgets loaded fonts and the table (tests; fonts in use stay alive).
    static void ClearCache();

    const std::string& key() const { return key_; }
    bool ok() const;
    // Adds a font searched, in the order added, for glyphs this one lacks; a font already listed is not added again.
    void AddFallback(std::shared_ptr<Font> fallback);
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return fallbacks_; }
    bool HasGlyph(char32_t c) const;
    // This font if it has the glyph, else the first fallback that has it, else this font.
    const Font* FontFor(char32_t c) const;

    // Engine internal: the face at a pixel size (a TTF_Font*), opened on first use; null on failure.
    void* Face(int pixelSize, bool bold) const;

private:
    Font() = default;
    struct Faces;
    std::string key_, file_, boldFile_;
    int index_ = 0;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    std::unique_ptr<Faces> faces_;
};

}  // namespace Engine::UI
