#include "engine/platform/PixelBlender.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t kAlphaBits = 0xff000000u;

std::uint32_t blendPixel(std::uint32_t texel, std::uint32_t pixel)
{
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 0) {
        return pixel;
    }
    if (alpha == 255) {
        return texel;
    }
    const std::uint32_t inverse = 255 - alpha;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t from = (texel >> shift) & 0xff;
        const std::uint32_t onto = (pixel >> shift) & 0xff;
        // SDL weighs the alpha channel's own texel by 255 (its multiplier's top lane is or-ed with 0xff).
        const std::uint32_t weight = shift == 24 ? 255 : alpha;
        out |= (((from * weight) >> 8) + ((onto * inverse) >> 8)) << shift;
    }
    return out;
}

std::uint8_t* row(const PixelBlender::Image& image, int x, int y)
{
    return static_cast<std::uint8_t*>(image.pixels) + static_cast<std::ptrdiff_t>(y) * image.pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

// How many rows ahead of the one being blended its texels and pixels are fetched.
constexpr int kRowsAhead = 4;

void fetchAhead(const std::uint8_t* first, int pixels)
{
#if defined(__SSE2__)
    const std::uint8_t* end = first + static_cast<std::ptrdiff_t>(pixels) * 4;
    for (const std::uint8_t* line = first; line < end; line += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(line), _MM_HINT_T0);
    }
    _mm_prefetch(reinterpret_cast<const char*>(end - 1), _MM_HINT_T0);
#else
    (void)first;
    (void)pixels;
#endif
}

} // namespace

bool PixelBlender::blends(const SDL_PixelFormat& source, const SDL_PixelFormat& target)
{
    auto wholeBytes = [](const SDL_PixelFormat& format) {
        return format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0 &&
               format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
    };
    return source.BytesPerPixel == 4 && target.BytesPerPixel == 4 && source.Amask == kAlphaBits &&
           source.Rmask == target.Rmask && source.Gmask == target.Gmask && source.Bmask == target.Bmask &&
           (target.Amask == 0 || target.Amask == kAlphaBits) && wholeBytes(source) && wholeBytes(target) &&
           source.palette == nullptr && target.palette == nullptr;
}

void PixelBlender::blendRowOneByOne(const std::uint32_t* source, std::uint32_t* target, int count)
{
    for (int i = 0; i < count; ++i) {
        target[i] = blendPixel(source[i], target[i]);
    }
}

void PixelBlender::blendRow(const std::uint32_t* source, std::uint32_t* target, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(kAlphaBits));
    // The alpha channel's lane of the texels' weights (255, as in SDL's blend).
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i lowByte = _mm_set1_epi16(0xff);
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_and_si128(texels, alphaBits);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(clear) == 0xffff) {
            continue;
        }
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaBits);
        __m128i* out = reinterpret_cast<__m128i*>(target + i);
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(out, texels);
            continue;
        }
        const __m128i pixels = _mm_loadu_si128(out);
        // Each texel's alpha in both 16-bit halves of its 32 bits, then in all four channels' lanes.
        __m128i weight = _mm_srli_epi32(texels, 24);
        weight = _mm_or_si128(weight, _mm_slli_epi32(weight, 16));
        const __m128i weightLow = _mm_unpacklo_epi32(weight, weight);
        const __m128i weightHigh = _mm_unpackhi_epi32(weight, weight);
        const __m128i low = _mm_add_epi16(
            _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), _mm_or_si128(weightLow, alphaLane)), 8),
            _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), _mm_xor_si128(weightLow, lowByte)), 8));
        const __m128i high = _mm_add_epi16(
            _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), _mm_or_si128(weightHigh, alphaLane)), 8),
            _mm_srli_epi16(
                _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), _mm_xor_si128(weightHigh, lowByte)), 8));
        __m128i mixed = _mm_packus_epi16(low, high);
        // Transparent texels keep the pixel, opaque ones replace it, as SDL's blend does.
        mixed = _mm_or_si128(_mm_and_si128(clear, pixels), _mm_andnot_si128(clear, mixed));
        mixed = _mm_or_si128(_mm_and_si128(opaque, texels), _mm_andnot_si128(opaque, mixed));
        _mm_storeu_si128(out, mixed);
    }
#endif
    blendRowOneByOne(source + i, target + i, count - i);
}

void PixelBlender::blend(const Image& source, const Rect& from, const Image& target, int x, int y,
                         const Rect& clip)
{
    // The source rectangle within the source, the target's corner moving with its cut edges.
    int sourceX = from.x;
    int sourceY = from.y;
    int width = from.width;
    int height = from.height;
    if (sourceX < 0) {
        width += sourceX;
        x -= sourceX;
        sourceX = 0;
    }
    width = std::min(width, source.width - sourceX);
    if (sourceY < 0) {
        height += sourceY;
        y -= sourceY;
        sourceY = 0;
    }
    height = std::min(height, source.height - sourceY);
    // Then the part of the target that may be drawn on.
    const int clipLeft = std::max(clip.x, 0);
    const int clipTop = std::max(clip.y, 0);
    const int clipRight = std::min(clip.x + clip.width, target.width);
    const int clipBottom = std::min(clip.y + clip.height, target.height);
    if (clipRight <= clipLeft || clipBottom <= clipTop) {
        return;
    }
    if (x < clipLeft) {
        width -= clipLeft - x;
        sourceX += clipLeft - x;
        x = clipLeft;
    }
    width = std::min(width, clipRight - x);
    if (y < clipTop) {
        height -= clipTop - y;
        sourceY += clipTop - y;
        y = clipTop;
    }
    height = std::min(height, clipBottom - y);
    if (width <= 0 || height <= 0) {
        return;
    }
    for (int line = 0; line < height; ++line) {
        if (line + kRowsAhead < height) {
            // The rows of a sprite lie a whole sheet's width apart, too far for the processor to
            // fetch them ahead by itself: the blend would mostly wait for memory.
            fetchAhead(row(source, sourceX, sourceY + line + kRowsAhead), width);
            fetchAhead(row(target, x, y + line + kRowsAhead), width);
        }
        blendRow(reinterpret_cast<const std::uint32_t*>(row(source, sourceX, sourceY + line)),
                 reinterpret_cast<std::uint32_t*>(row(target, x, y + line)), width);
    }
}

} // namespace engine
