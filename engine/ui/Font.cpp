/*
 * Turns font keys into shared Font objects and opens their SDL_ttf faces on demand. Load looks a
 * key up in a lazily read JSON table and caches the outcome; FromFile only resolves paths and
 * checks that the main file exists. Face does the real opening, once per size and weight, from
 * file bytes held in memory. Table and loaded fonts live in one process-wide library that
 * ClearCache empties. Nothing here takes a lock.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine::UI {

// Owns the open faces and the bytes they read from. SDL_ttf keeps reading that memory while a face
// is open, so the bytes must outlive it; the destructor body closes the faces before the maps are
// destroyed.
struct Font::Faces {
    // Each file read once into memory: every size opened from it then reads there, not through
    // thousands of small seeks and reads of the file.
    std::map<std::string, std::vector<char>> files;
    // Keyed by pixel size and bold. A failed opening is stored as null.
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool failed = false;
    ~Faces() {
        // Faces must not be closed once SDL_ttf has shut down, which can happen before the static
        // library is destroyed at exit.
        if (TTF_WasInit())
            for (auto& [k, f] : open)
                if (f) TTF_CloseFont(f);
    }
};

namespace {

struct Library {
    bool tableRead = false;
    Json table = Json::object();
    std::map<std::string, std::shared_ptr<Font>> fonts;
};

Library& library() {
    static Library lib;
    return lib;
}

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("The text engine could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

const Json& table() {
    Library& lib = library();
    if (!lib.tableRead) {
        // Set before reading, so a missing table is logged once and not read again until
        // ClearCache.
        lib.tableRead = true;
        auto j = Resources::LoadJson("Fonts/Fonts");
        if (j && j->is_object()) lib.table = *j;
        else Log::Error("The font table Fonts/Fonts.json is missing or not an object; only DejaVu Sans is known.");
    }
    return lib.table;
}

std::string resolvePath(const std::string& file) {
    // Empty must stay empty: it marks a font without a bold file, and joining it to the root would
    // name a directory.
    if (file.empty()) return file;
    std::filesystem::path p(file);
    if (p.is_absolute()) return file;
    return (Resources::Root() / p).string();
}

}  // namespace

// Defined here because Faces is incomplete in the header, and the unique_ptr needs the full type
// to delete it.
Font::~Font() = default;

// Returns an object even when the file is missing; callers must check ok(). The private
// constructor rules out make_shared.
std::shared_ptr<Font> Font::FromFile(const std::string& key, const std::string& file, int faceIndex, const std::string& boldFile) {
    auto f = std::shared_ptr<Font>(new Font());
    f->key_ = key;
    f->file_ = resolvePath(file);
    f->boldFile_ = resolvePath(boldFile);
    f->index_ = std::max(0, faceIndex);
    f->faces_ = std::make_unique<Faces>();
    if (!std::filesystem::exists(f->file_)) {
        Log::Error("The font file " + f->file_ + " of " + key + " does not exist.");
        f->faces_->failed = true;
    }
    return f;
}

std::shared_ptr<Font> Font::Load(const std::string& key) {
    Library& lib = library();
    if (auto it = lib.fonts.find(key); it != lib.fonts.end()) return it->second;
    const Json& t = table();
    std::shared_ptr<Font> font;
    auto fonts = t.find("fonts");
    if (fonts != t.end() && fonts->is_object() && fonts->contains(key) && (*fonts)[key].is_object()) {
        const Json& e = (*fonts)[key];
        font = FromFile(key, e.value("file", std::string()), e.value("index", 0), e.value("bold", std::string()));
    } else if (key == "DejaVuSans") {
        font = FromFile(key, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0,
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    } else {
        Log::Error("The font " + key + " is not in the font table.");
    }
    if (font && !font->ok()) font = nullptr;
    // Null results are cached too, so a bad key is reported once and later calls return null
    // straight away.
    lib.fonts[key] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    const Json& t = table();
    std::string key = t.value("default", std::string("DejaVuSans"));
    auto f = Load(key);
    // A broken default entry falls back to DejaVuSans, which can itself be null.
    return f ? f : Load("DejaVuSans");
}

std::string Font::FallbackKeyForLanguage(const std::string& language) {
    const Json& t = table();
    auto langs = t.find("languages");
    if (langs == t.end() || !langs->is_object() || !langs->contains(language)) return "";
    const Json& v = (*langs)[language];
    return v.is_string() ? v.get<std::string>() : "";
}

void Font::ClearCache() {
    Library& lib = library();
    lib.fonts.clear();
    lib.tableRead = false;
    lib.table = Json::object();
}

bool Font::ok() const { return faces_ && !faces_->failed; }

void Font::AddFallback(std::shared_ptr<Font> fallback) {
    // A font holding a shared pointer to itself would never be freed.
    if (!fallback || fallback.get() == this) return;
    if (std::find(fallbacks_.begin(), fallbacks_.end(), fallback) != fallbacks_.end()) return;
    fallbacks_.push_back(std::move(fallback));
}

void* Font::Face(int pixelSize, bool bold) const {
    if (!ok() || !ensureTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    auto it = faces_->open.find(key);
    if (it != faces_->open.end()) return it->second;
    // Without a usable bold file, the regular file is opened and SDL_ttf thickens it through the
    // bold style below.
    bool ownBold = bold && !boldFile_.empty() && std::filesystem::exists(boldFile_);
    const std::string& path = ownBold ? boldFile_ : file_;
    auto file = faces_->files.find(path);
    if (file == faces_->files.end()) {
        std::vector<char> bytes;
        if (std::ifstream in(path, std::ios::binary); in) bytes.assign(std::istreambuf_iterator<char>(in), {});
        // Map nodes do not move, so the bytes keep their address when other files are added. An
        // unreadable file is stored as empty bytes.
        file = faces_->files.emplace(path, std::move(bytes)).first;
    }
    // The 1 hands the stream to SDL_ttf, which closes it with the face; the bytes themselves stay
    // owned by files.
    TTF_Font* f = file->second.empty() ? nullptr
                                       : TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size())), 1,
                                                             pixelSize, index_);
    if (!f) {
        Log::Error("The font " + path + " cannot be opened: " + (file->second.empty() ? std::string("it cannot be read") : std::string(TTF_GetError())));
        // Marks the whole font as failed: ok() turns false, and later calls return null even for
        // sizes already open.
        faces_->failed = true;
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (bold && !ownBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    faces_->open[key] = f;
    return f;
}

bool Font::HasGlyph(char32_t c) const {
    // Size 16 is only a probe for which glyphs the regular face has; the first call opens that
    // face.
    auto* f = static_cast<TTF_Font*>(Face(16, false));
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
}

const Font* Font::FontFor(char32_t c) const {
    // ASCII skips the glyph lookup and stays with this font, even if it lacks the character.
    if (c < 0x80 || HasGlyph(c)) return this;
    // Only each fallback's own face is asked, so fallbacks of fallbacks are not searched.
    for (auto& fb : fallbacks_)
        if (fb && fb->HasGlyph(c)) return fb.get();
    return this;
}

}  // namespace Engine::UI
