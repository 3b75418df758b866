#include "engine/render/SoftwareStretch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

namespace {
constexpr int kOne = 128;  // weights have 7 bits
constexpr int kBand = 8;   // destination rows copied together

}  // namespace

SoftwareStretch::~SoftwareStretch() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void SoftwareStretch::Axis::Build(int sourceSize, int destSize) {
    if (source == sourceSize && size == destSize) return;
    source = sourceSize;
    size = destSize;
    index.resize(static_cast<size_t>(destSize));
    weight.resize(static_cast<size_t>(destSize));
    // 16.16 fixed point: the step between destination pixel centres in source pixels, and the
    // first centre, rounded the way the renderer rounds it.
    const int step = static_cast<int>((static_cast<std::uint32_t>(sourceSize) << 16) / static_cast<std::uint32_t>(destSize));
    const int start = static_cast<int>((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < destSize; ++i) {
        const int at = start + i * step;
        int first = 0, w = 0;
        if (at >= 0) {
            first = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
            w = static_cast<int>((static_cast<std::uint32_t>(at) >> 9) & (kOne - 1));
            if (first > sourceSize - 2) {  // past the last pair: the last pixel repeated
                first = sourceSize - 2;
                w = kOne;
            }
        }
        index[static_cast<size_t>(i)] = first;
        weight[static_cast<size_t>(i)] = w;
    }
    // The index never falls along the destination, so one walk finds each bound.
    firstReading.resize(static_cast<size_t>(sourceSize) + 1);
    endReading.resize(static_cast<size_t>(sourceSize) + 1);
    for (int s = 0, i = 0; s <= sourceSize; ++s) {
        while (i < destSize && index[static_cast<size_t>(i)] + 1 < s) ++i;
        firstReading[static_cast<size_t>(s)] = i;
    }
    for (int e = 0, i = 0; e <= sourceSize; ++e) {
        while (i < destSize && index[static_cast<size_t>(i)] < e) ++i;
        endReading[static_cast<size_t>(e)] = i;
    }
}

void SoftwareStretch::ScaleRow(const Image& image, int y, int x0, int x1, std::uint32_t* out, bool clearAsZero) {
    // The two source rows are mixed first and kept at 14 bits; the columns are mixed from those and
    // only then rounded down, as the renderer's vector code does.
    const int r = rows_.index[static_cast<size_t>(y)], below = rows_.weight[static_cast<size_t>(y)], above = kOne - below;
    const Color32* top = image.pixels().data() + static_cast<size_t>(r) * static_cast<size_t>(image.width());
    const Color32* bottom = top + image.width();
    const int c0 = columns_.index[static_cast<size_t>(x0)], c1 = columns_.index[static_cast<size_t>(x1 - 1)] + 1;
    blended_.resize(static_cast<size_t>(image.width()) * 4);
    for (int c = c0; c <= c1; ++c) {
        std::uint16_t* m = blended_.data() + static_cast<size_t>(c) * 4;
        m[0] = static_cast<std::uint16_t>(above * top[c].a + below * bottom[c].a);
        m[1] = static_cast<std::uint16_t>(above * top[c].b + below * bottom[c].b);
        m[2] = static_cast<std::uint16_t>(above * top[c].g + below * bottom[c].g);
        m[3] = static_cast<std::uint16_t>(above * top[c].r + below * bottom[c].r);
    }
    for (int x = x0; x < x1; ++x) {
        const std::uint16_t* m = blended_.data() + static_cast<size_t>(columns_.index[static_cast<size_t>(x)]) * 4;
        const std::uint32_t right = static_cast<std::uint32_t>(columns_.weight[static_cast<size_t>(x)]), left = kOne - right;
        if (clearAsZero && ((left * m[0] + right * m[4]) >> 14) == 0) {
            *out++ = 0;
            continue;
        }
#if defined(__SSE2__)
        // The same sums four channels at a time: a mixed channel (at most 128 x 255) and a weight
        // (at most 128) fit the signed 16-bit multiply, their sums 32 bits.
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m));
        const __m128i mixed = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        const __m128i weights = _mm_set1_epi32(static_cast<int>(left | right << 16));
        __m128i sum = _mm_srli_epi32(_mm_madd_epi16(mixed, weights), 14);
        sum = _mm_shuffle_epi32(sum, _MM_SHUFFLE(0, 1, 2, 3));  // A B G R to the word's R G B A bytes
        sum = _mm_packs_epi32(sum, sum);
        *out++ = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
        std::uint32_t word = 0;
        for (int k = 0; k < 4; ++k) word = word << 8 | ((left * m[k] + right * m[k + 4]) >> 14);
        *out++ = word;
#endif
    }
}

void SoftwareStretch::BlendOnto(SDL_Renderer* renderer, SDL_Surface* screen, const Image& image, std::span<const PixelSpan> visibleRows, SDL_Rect dst) {
    columns_.Build(image.width(), dst.w);
    rows_.Build(image.height(), dst.h);
    pixels_.resize(static_cast<size_t>(dst.w));
    // Queued drawing lands first, so the picture sits over it.
    SDL_RenderFlush(renderer);
    for (int y = 0; y < dst.h; ++y) {
        const int r = rows_.index[static_cast<size_t>(y)];
        int x0 = dst.w, x1 = 0;
        for (const PixelSpan& s : {visibleRows[static_cast<size_t>(r)], visibleRows[static_cast<size_t>(r) + 1]}) {
            if (s.empty()) continue;
            x0 = std::min(x0, columns_.firstReading[static_cast<size_t>(s.begin)]);
            x1 = std::max(x1, columns_.endReading[static_cast<size_t>(s.end)]);
        }
        if (x0 >= x1) continue;
        ScaleRow(image, y, x0, x1, pixels_.data(), true);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(screen->pixels) + static_cast<size_t>(dst.y + y) * static_cast<size_t>(screen->pitch)) +
                    dst.x + x0;
        // The renderer's blend of a 1:1 copy: each colour moves toward the source by alpha / 256,
        // the alpha gains the source's; a clear pixel leaves the screen alone, an opaque one replaces it.
        for (const std::uint32_t* in = pixels_.data(); in != pixels_.data() + (x1 - x0); ++in, ++out) {
            const std::uint32_t p = *in;
            const int sa = static_cast<int>(p >> 24);
            if (sa == 0) continue;
            const int sr = static_cast<int>(p & 0xff), sg = static_cast<int>((p >> 8) & 0xff), sb = static_cast<int>((p >> 16) & 0xff);
            if (sa == 255) {
                *out = 0xff000000u | static_cast<std::uint32_t>(sr << 16 | sg << 8 | sb);
                continue;
            }
            const std::uint32_t d = *out;
            const int dr = static_cast<int>((d >> 16) & 0xff), dg = static_cast<int>((d >> 8) & 0xff), db = static_cast<int>(d & 0xff);
            const int da = static_cast<int>(d >> 24);
            const int rr = dr + (((sr - dr) * sa) >> 8), gg = dg + (((sg - dg) * sa) >> 8), bb = db + (((sb - db) * sa) >> 8);
            const int aa = sa + ((da * (255 - sa)) >> 8);
            *out = static_cast<std::uint32_t>(aa) << 24 | static_cast<std::uint32_t>(rr << 16 | gg << 8 | bb);
        }
    }
}

void SoftwareStretch::Scale(const Image& image, int width, int height, SDL_Rect rect, std::uint32_t* out) {
    if (image.width() < 2 || image.height() < 2 || width <= 0 || height <= 0) return;
    columns_.Build(image.width(), width);
    rows_.Build(image.height(), height);
    for (int y = rect.y; y < rect.y + rect.h; ++y, out += rect.w) ScaleRow(image, y, rect.x, rect.x + rect.w, out);
}

bool SoftwareStretch::Draw(SDL_Renderer* renderer, const Image& image, std::span<const PixelSpan> visibleRows, SDL_Rect dst, SDL_Surface* screen) {
    const int w = image.width(), h = image.height();
    if (w < 2 || h < 2 || dst.w <= 0 || dst.h <= 0 || visibleRows.size() != static_cast<size_t>(h)) return false;
    for (const PixelSpan& s : visibleRows)
        if (!s.empty() && (s.begin < 0 || s.end > w)) return false;
    if (screen && screen->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(screen) && dst.x >= 0 && dst.y >= 0 &&
        dst.x + dst.w <= screen->w && dst.y + dst.h <= screen->h) {
        BlendOnto(renderer, screen, image, visibleRows, dst);
        return true;
    }
    if (!texture_ || owner_ != renderer || textureWidth_ != dst.w || textureHeight_ != dst.h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, dst.w, dst.h);
        owner_ = renderer;
        textureWidth_ = dst.w;
        textureHeight_ = dst.h;
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        pixels_.assign(static_cast<size_t>(dst.w) * static_cast<size_t>(dst.h), 0);
    }
    columns_.Build(w, dst.w);
    rows_.Build(h, dst.h);
    // Bands of destination rows, each as wide as the columns its source rows can show.
    std::vector<SDL_Rect>& bands = bands_;
    bands.clear();
    for (int y0 = 0; y0 < dst.h; y0 += kBand) {
        const int y1 = std::min(dst.h, y0 + kBand);
        int x0 = dst.w, x1 = 0;
        for (int y = y0; y < y1; ++y) {
            const int r = rows_.index[static_cast<size_t>(y)];
            for (const PixelSpan& s : {visibleRows[static_cast<size_t>(r)], visibleRows[static_cast<size_t>(r) + 1]}) {
                if (s.empty()) continue;
                x0 = std::min(x0, columns_.firstReading[static_cast<size_t>(s.begin)]);
                x1 = std::max(x1, columns_.endReading[static_cast<size_t>(s.end)]);
            }
        }
        if (x0 >= x1) continue;
        for (int y = y0; y < y1; ++y) ScaleRow(image, y, x0, x1, pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(dst.w) + x0);
        bands.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    // Every band is uploaded before the first copy is queued, so no upload waits for queued drawing.
    for (const SDL_Rect& b : bands)
        SDL_UpdateTexture(texture_, &b, pixels_.data() + static_cast<size_t>(b.y) * static_cast<size_t>(dst.w) + b.x, dst.w * 4);
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    for (const SDL_Rect& b : bands) {
        SDL_Rect to{dst.x + b.x, dst.y + b.y, b.w, b.h};
        SDL_RenderCopy(renderer, texture_, &b, &to);
    }
    return true;
}

}  // namespace Engine
