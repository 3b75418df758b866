// contactsheet [--list LIST] [--thumbs DIR] [--columns N] [--cell PIXELS] --out FILE.png
// Tiles the built-in previews of every level of a level list (default "Levels/main/list_control",
// previews from resources/Levels/main/Thumbs) into one PNG, each cell labelled with its level file
// number, so the whole set can be looked over at once. A missing or unreadable preview leaves a red
// cell and is reported; the exit code is then 1.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/render/Image.h"
#include "puzzle/level/LevelList.h"
#include "tools/common/ToolSupport.h"

namespace {

using Engine::Color32;
using Engine::Image;

// Digits 0..9 as 3x5 bitmaps, top row first, bit 2 is the left column.
constexpr std::array<std::array<int, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// Fills a rectangle given from the top-left corner in rows (the order the picture stores).
void Fill(Image& image, int left, int top, int w, int h, Color32 c) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) image.SetPixel(x, image.height() - 1 - y, c);
}

void DrawNumber(Image& image, int left, int top, const std::string& digits, int scale) {
    int width = static_cast<int>(digits.size()) * 4 * scale + scale;
    Fill(image, left, top, width, 7 * scale, {255, 255, 255, 230});
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') continue;
        const auto& rows = kDigits[static_cast<size_t>(digits[i] - '0')];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[static_cast<size_t>(r)] & (4 >> c))
                    Fill(image, left + scale + static_cast<int>(i) * 4 * scale + c * scale, top + scale + r * scale, scale,
                         scale, {30, 40, 60, 255});
    }
}

// Box-filtered copy of `source` into the cell at (left, top) of `sheet`, `size` pixels square.
void Blit(Image& sheet, const Image& source, int left, int top, int size) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int x0 = x * source.width() / size, x1 = std::max(x0 + 1, (x + 1) * source.width() / size);
            int y0 = y * source.height() / size, y1 = std::max(y0 + 1, (y + 1) * source.height() / size);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    Color32 p = source.GetPixel(sx, source.height() - 1 - sy);
                    // Transparent pixels show the sheet's background.
                    r += (p.r * p.a + 235u * (255u - p.a)) / 255u;
                    g += (p.g * p.a + 240u * (255u - p.a)) / 255u;
                    b += (p.b * p.a + 245u * (255u - p.a)) / 255u;
                    ++n;
                }
            sheet.SetPixel(left + x, sheet.height() - 1 - (top + y),
                           {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                            static_cast<std::uint8_t>(b / n), 255});
        }
    }
}

constexpr const char* kUsage =
    "Usage: contactsheet [--list LIST] [--thumbs DIR] [--columns N] [--cell PIXELS] --out FILE.png\n"
    "  --list LIST     level list resource (default Levels/main/list_control)\n"
    "  --thumbs DIR    folder of the previews (default resources/Levels/main/Thumbs)\n"
    "  --columns N     cells per row (default 20)\n"
    "  --cell PIXELS   cell size, 16 to 1024 (default 160)\n"
    "  --out FILE.png  the sheet to write\n";

}  // namespace

int main(int argc, char** argv) {
    std::string listPath = "Levels/main/list_control", thumbs = "resources/Levels/main/Thumbs", out;
    int columns = 20, cell = 160;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--list")) listPath = args.Value();
        else if (args.Is("--thumbs")) thumbs = args.Value();
        else if (args.Is("--out")) out = args.Value();
        else if (args.Is("--columns")) columns = static_cast<int>(args.Integer(1, 1000));
        else if (args.Is("--cell")) cell = static_cast<int>(args.Integer(16, 1024));
        else args.Fail("unexpected argument " + args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    if (out.empty()) return args.Fail("--out is needed");
    ToolSupport::QuietLog();
    auto list = Water::LevelList::FromResource(listPath);
    if (!list || list->levelNames.empty()) {
        std::fprintf(stderr, "contactsheet: no level names in %s\n", listPath.c_str());
        return 1;
    }
    const int count = static_cast<int>(list->levelNames.size());
    const int rows = (count + columns - 1) / columns, gap = 4;
    Image sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap, {200, 206, 214, 255});
    const int scale = std::max(1, cell / 48);
    bool allFound = true;
    for (int k = 0; k < count; ++k) {
        const std::string& name = list->levelNames[static_cast<size_t>(k)];
        int left = gap + (k % columns) * (cell + gap), top = gap + (k / columns) * (cell + gap);
        auto picture = Image::Load(thumbs + "/" + name + ".png");
        if (picture && !picture->empty()) {
            Blit(sheet, *picture, left, top, cell);
        } else {
            Fill(sheet, left, top, cell, cell, {220, 60, 60, 255});
            std::fprintf(stderr, "contactsheet: no preview for %s\n", name.c_str());
            allFound = false;
        }
        std::string number = name.substr(name.find_last_of('_') + 1);
        DrawNumber(sheet, left + scale, top + scale, number, scale);
    }
    if (!sheet.SavePNG(out)) return 1;
    std::printf("%s: %d previews, %d x %d\n", out.c_str(), count, sheet.width(), sheet.height());
    return allFound ? 0 : 1;
}
