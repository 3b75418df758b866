// svgtopng IN.svg OUT.png
// Rasterises a picture (SVG or any format the engine reads) at its own size and writes it as PNG, so a
// generated contact sheet can be looked at. Exit code 1 when either step fails.
#include <cstdio>

#include "engine/render/Image.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: svgtopng IN.svg OUT.png\n", stderr);
        return 2;
    }
    auto image = Engine::Image::Load(argv[1]);
    return image && image->SavePNG(argv[2]) ? 0 : 1;
}
