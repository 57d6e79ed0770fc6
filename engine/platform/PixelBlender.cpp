/*
 * Mixes 32-bit texels onto 32-bit pixels, along two separate arithmetic paths: plain copies shift
 * by 8, tinted ones divide by 255. Both plain and tinted copies pass through one cutting routine,
 * which clips the rectangle and then calls a row function line by line. Stretched copies skip the
 * cutting, gather each line into a scratch row and use the tinted row function. Turning draws
 * nothing; it produces a new picture and its place for the caller to blend. Where SSE2 handles
 * groups of four, a scalar loop finishes the row and must give the same bytes.
 */
#include "engine/platform/PixelBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t kAlphaBits = 0xff000000u;
// As SDL has it.
constexpr double kPi = 3.14159265358979323846264338327950288;

// With alpha 128, a channel of 200 over 100 gives (200·128 >> 8) + (100·127 >> 8) = 100 + 49 =
// 149. The two weights add up to 255, so a sum stays at 254 or less and cannot carry into the next
// channel.
std::uint32_t blendPixel(std::uint32_t texel, std::uint32_t pixel)
{
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 0) {
        return pixel;
    }
    // Needed as a case of its own: the shift would turn 255 into 255·255 >> 8 = 254, so opaque
    // texels would lose a little brightness.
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

// SDL's blit of a tinted or faded texture (its generated blits for ARGB8888 texels).
#if defined(__SSE2__)
// x / 255 rounded down, exactly, for every x up to 255 · 255, in each 16-bit lane.
inline __m128i divideBy255(__m128i x)
{
    // Computes (x + 1 + (x >> 8)) >> 8. For x = 65025 that is (65026 + 254) >> 8 = 255, and for x
    // = 254 it is 255 >> 8 = 0. The largest sum, 65280, still fits an unsigned 16-bit lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two texels' channels (16 bits each) tinted, and the pixels' share added.
inline __m128i blendTintedPair(__m128i texels, __m128i pixels, __m128i tint, __m128i alphaLane)
{
    // The largest product, 255 · 255 = 65025, fits 16 bits unsigned, so the low half of the
    // multiplication is the whole result.
    const __m128i tinted = divideBy255(_mm_mullo_epi16(texels, tint));
    // Each texel's alpha in its four lanes; the alpha lane keeps its own alpha as it is.
    __m128i alpha = _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    // A weight of 255 in the alpha lane makes the next division return the tinted alpha unchanged,
    // while the colour lanes are multiplied by it.
    const __m128i weight =
        _mm_or_si128(_mm_andnot_si128(alphaLane, alpha), _mm_and_si128(alphaLane, _mm_set1_epi16(255)));
    const __m128i own = divideBy255(_mm_mullo_epi16(tinted, weight));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    // The two shares cannot exceed 255 together, since their weights sum to 255 and both divisions
    // round down.
    return _mm_add_epi16(own, divideBy255(_mm_mullo_epi16(pixels, keep)));
}
#endif

void blendTintedRow(const std::uint32_t* source, std::uint32_t* target, int count,
                    const PixelBlender::Tint& tint, bool targetAlpha)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // _mm_set_epi16 lists lanes from the highest down, so blue ends up lowest, as in an ARGB8888
    // word unpacked on a little-endian machine.
    const __m128i tints = _mm_set_epi16(tint.alpha, tint.red, tint.green, tint.blue, tint.alpha, tint.red,
                                        tint.green, tint.blue);
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // A target without alpha gets 0 there.
    const __m128i keptBits = _mm_set1_epi32(targetAlpha ? -1 : 0x00ffffff);
    // Loads and stores are the unaligned kind because a cut row may begin at any texel. Up to
    // three texels are left for the loop below.
    for (; i + 4 <= count; i += 4) {
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        __m128i* out = reinterpret_cast<__m128i*>(target + i);
        const __m128i pixels = _mm_loadu_si128(out);
        const __m128i low = blendTintedPair(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi8(pixels, zero),
                                            tints, alphaLane);
        const __m128i high = blendTintedPair(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi8(pixels, zero),
                                             tints, alphaLane);
        _mm_storeu_si128(out, _mm_and_si128(_mm_packus_epi16(low, high), keptBits));
    }
#endif
    for (; i < count; ++i) {

        const std::uint32_t texel = source[i];
        const std::uint32_t pixel = target[i];
        // Each product is taken before its division. Red 200 with tint 128 gives 25600 / 255 =
        // 100; an opaque texel faded by alpha 128 then makes it 100·128 / 255 = 50, and a pixel
        // red of 100 adds 127·100 / 255 = 49, so 99 is stored.
        std::uint32_t red = ((texel >> 16) & 0xff) * tint.red / 255;
        std::uint32_t green = ((texel >> 8) & 0xff) * tint.green / 255;
        std::uint32_t blue = (texel & 0xff) * tint.blue / 255;
        const std::uint32_t alpha = (texel >> 24) * tint.alpha / 255;
        // At full alpha the multiplication by 255 and division by 255 would change nothing, so
        // skipping it still agrees with the SSE2 path, which does them.
        if (alpha < 255) {
            red = red * alpha / 255;
            green = green * alpha / 255;
            blue = blue * alpha / 255;
        }
        const std::uint32_t keep = 255 - alpha;
        red += keep * ((pixel >> 16) & 0xff) / 255;
        green += keep * ((pixel >> 8) & 0xff) / 255;
        blue += keep * (pixel & 0xff) / 255;
        std::uint32_t out = red << 16 | green << 8 | blue;
        if (targetAlpha) {
            out |= (alpha + keep * (pixel >> 24) / 255) << 24;
        }
        target[i] = out;
    }
}

// Here x counts texels of 4 bytes and pitch counts bytes. Both products are widened to ptrdiff_t
// first, so they are not limited to the range of int.
std::uint8_t* row(const PixelBlender::Image& image, int x, int y)
{
    return static_cast<std::uint8_t*>(image.pixels) + static_cast<std::ptrdiff_t>(y) * image.pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

// How many rows ahead of the one being blended its texels and pixels are fetched.
constexpr int kRowsAhead = 4;

// Touches the row once per 64 bytes. These are hints and change no data.
void fetchAhead(const std::uint8_t* first, int pixels)
{
#if defined(__SSE2__)
    const std::uint8_t* end = first + static_cast<std::ptrdiff_t>(pixels) * 4;
    for (const std::uint8_t* line = first; line < end; line += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(line), _MM_HINT_T0);
    }
    // The row need not start on a 64-byte boundary, so its last bytes can lie in a line the loop
    // missed. For 80 bytes starting at offset 60, the loop touches 60 and 124, while the last byte
    // is at 139, in the third line.
    _mm_prefetch(reinterpret_cast<const char*>(end - 1), _MM_HINT_T0);
#else
    (void)first;
    (void)pixels;
#endif
}

} // namespace

bool PixelBlender::blends(const SDL_PixelFormat& source, const SDL_PixelFormat& target)
{
    // A shift divisible by 8 together with a loss of 0 means a full 8-bit channel filling one
    // byte, which the per-byte arithmetic depends on.
    auto wholeBytes = [](const SDL_PixelFormat& format) {
        return format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0 &&
               format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
    };
    // Channels are mixed position by position and never reordered, so red, green and blue may sit
    // in any order as long as both formats agree. The source alpha must be the top byte because
    // the row functions read it from there.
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
        // A mask of 0xffff means that all sixteen bytes compared equal, that is, all four texels
        // are transparent. The target is then neither read nor written.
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
        // Doubling each 32-bit weight spreads one texel's alpha over its four 16-bit lanes: the
        // first two texels go to the low half, the other two to the high half.
        const __m128i weightLow = _mm_unpacklo_epi32(weight, weight);
        const __m128i weightHigh = _mm_unpackhi_epi32(weight, weight);
        // For values up to 255, xor with 0xff equals 255 - alpha: 128 becomes 127. The alpha
        // lane's 255 is or-ed into the texels' weight only; the pixels' alpha is still weighed by
        // 255 - alpha.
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
        // A group may hold opaque, transparent and partial texels together, so the masks choose
        // for each texel. Without this step an opaque channel of 255 would come out as 254.
        mixed = _mm_or_si128(_mm_and_si128(opaque, texels), _mm_andnot_si128(opaque, mixed));
        _mm_storeu_si128(out, mixed);
    }
#endif
    // Finishes the zero to three texels left after the groups of four, or does the whole row from
    // i = 0 in a build without SSE2.
    blendRowOneByOne(source + i, target + i, count - i);
}

namespace {

// Cuts a copy as SDL_BlitSurface does and hands each row to `blendRow`.
template <typename RowBlend>
void blendCut(const PixelBlender::Image& source, const PixelBlender::Rect& from,
              const PixelBlender::Image& target, int x, int y, const PixelBlender::Rect& clip,
              const RowBlend& blendRow)
{
    // The source rectangle within the source, the target's corner moving with its cut edges.
    int sourceX = from.x;
    int sourceY = from.y;
    int width = from.width;
    int height = from.height;
    // With from.x = -3, width 10 and x = 20, the width becomes 7 and x becomes 23. sourceX must be
    // reset last, since both lines above it use the negative value.
    if (sourceX < 0) {
        width += sourceX;
        x -= sourceX;
        sourceX = 0;
    }
    // This can go negative when the rectangle starts beyond the source's right edge; the test
    // before the row loop catches that.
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
    // A copy 16 wide at x = -5 with clipLeft 0 loses 5 columns: width 11, sourceX 5 further right,
    // x at 0. Again x is set last because the other two lines need its old value.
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
    // The cuts above may leave zero or negative sizes, for instance when the copy lies wholly
    // outside the clip; nothing has been read or written by then.
    if (width <= 0 || height <= 0) {
        return;
    }
    for (int line = 0; line < height; ++line) {
        // The bound keeps the fetch inside the rows of this copy, so the last four rows start no
        // fetch of their own.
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

} // namespace

void PixelBlender::blend(const Image& source, const Rect& from, const Image& target, int x, int y,
                         const Rect& clip)
{
    // Formats are not checked here: the row function takes for granted that blends() holds for the
    // pair.
    blendCut(source, from, target, x, y, clip, &PixelBlender::blendRow);
}

bool PixelBlender::blendsTinted(const SDL_PixelFormat& source, const SDL_PixelFormat& target)
{
    // Stricter than blends(): the tinted row applies red, green and blue factors at fixed bit
    // positions, so the channel order matters here and not just its agreement.
    return source.format == SDL_PIXELFORMAT_ARGB8888 &&
           (target.format == SDL_PIXELFORMAT_RGB888 || target.format == SDL_PIXELFORMAT_ARGB8888);
}

void PixelBlender::blendTinted(const Image& source, const Rect& from, const Image& target, int x, int y,
                               const Rect& clip, const Tint& tint, bool targetAlpha)
{
    // Capturing tint by reference is fine because the lambda is used only during this call.
    blendCut(source, from, target, x, y, clip,
             [&tint, targetAlpha](const std::uint32_t* texels, std::uint32_t* pixels, int count) {
                 blendTintedRow(texels, pixels, count, tint, targetAlpha);
             });
}

void PixelBlender::blendStretched(const Image& source, const Rect& from, const Image& target, const Rect& to,
                                  const Tint& tint, bool targetAlpha, std::vector<std::uint32_t>& sampled)
{
    // Besides having nothing to draw, a zero target size would divide by zero in the steps below.
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) {
        return;
    }
    // Steps are in 16.16 fixed point. Four texels over eight pixels give a step of 32768 and a
    // start of 16384, so the columns read texels 0, 0, 1, 1 and so on. Starting half a step in
    // keeps the last position below the source size. The shift needs sizes under 32768 to fit an
    // int.
    const int stepY = (from.height << 16) / to.height;
    const int stepX = (from.width << 16) / to.width;
    // The caller's buffer keeps its capacity between calls, so repeated draws need not allocate
    // again.
    sampled.resize(static_cast<std::size_t>(to.width));
    std::uint32_t positionY = static_cast<std::uint32_t>(stepY / 2);
    for (int line = 0; line < to.height; ++line, positionY += static_cast<std::uint32_t>(stepY)) {
        const auto* texels = reinterpret_cast<const std::uint32_t*>(
            row(source, from.x, from.y + static_cast<int>(positionY >> 16)));
        std::uint32_t positionX = static_cast<std::uint32_t>(stepX / 2);
        for (int column = 0; column < to.width; ++column, positionX += static_cast<std::uint32_t>(stepX)) {
            sampled[static_cast<std::size_t>(column)] = texels[positionX >> 16];
        }
        // The row is written in full with no cutting, so the target rectangle must already lie
        // inside the target picture.
        blendTintedRow(sampled.data(), reinterpret_cast<std::uint32_t*>(row(target, to.x, to.y + line)),
                       to.width, tint, targetAlpha);
    }
}

void PixelBlender::turn(const Image& source, const Rect& from, const Turn& turn,
                        std::vector<std::uint32_t>& texels, Rect& placed, std::vector<std::uint32_t>& cropped)
{
    // The turned picture's bounds: the texels' middles at its corners turned about the centre,
    // then whole pixels around them; the same arithmetic, in doubles, as SDL's.
    const int width = from.width;
    const int height = from.height;
    const double radians = turn.degrees * (kPi / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    // Texel middles rather than outer corners: at 0 degrees a width of 4 spans 0.5 to 3.5, and
    // floor and ceil widen that to 0 and 4.
    const double corners[4][2] = {
        {0.5, 0.5}, {width - 0.5, 0.5}, {0.5, height - 0.5}, {width - 0.5, height - 0.5}};
    double xs[4];
    double ys[4];
    for (int i = 0; i < 4; ++i) {
        const double sx = corners[i][0] - turn.centreX;
        const double sy = corners[i][1] - turn.centreY;
        xs[i] = cosine * sx - sine * sy;
        ys[i] = sine * sx + cosine * sy;
        xs[i] += turn.centreX;
        ys[i] += turn.centreY;
    }
    const int left = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int right = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int top = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int bottom = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    placed = Rect{left, top, right - left, bottom - top};
    // The steps, turned back (SDL turns clockwise); whole quarter turns exactly.
    double sineStep = -sine;
    double cosineStep = cosine;
    int quarters = static_cast<int>(turn.degrees / 90);
    // True only when the degrees are an exact multiple of 90, since the conversion to int drops
    // any fraction.
    const bool quarterTurn = quarters == turn.degrees / 90;
    if (quarterTurn) {
        // Brings the count into 0 to 3: 450 degrees gives 5 and then 1; -90 gives -1, which %
        // leaves negative, and then 3.
        quarters %= 4;
        if (quarters < 0) {
            quarters += 4;
        }
        // The sine and cosine of a quarter turn are not exact in doubles and may push floor or
        // ceil a pixel too far, so the sizes are taken from the source, swapped for odd quarters.
        placed.width = quarters % 2 == 1 ? height : width;
        placed.height = quarters % 2 == 1 ? width : height;
        cosineStep = quarters % 2 == 1 ? 0 : quarters == 0 ? 1 : -1;
        sineStep = quarters % 2 == 0 ? 0 : quarters == 1 ? -1 : 1;
    }
    // assign overwrites what an earlier call left in the buffer, so pixels that no texel reaches
    // are transparent.
    texels.assign(static_cast<std::size_t>(std::max(placed.width, 0)) *
                      static_cast<std::size_t>(std::max(placed.height, 0)),
                  0);
    // The texels side by side first, as SDL copies them before it turns them: the turn walks
    // across rows, which lie a whole sheet's width apart in the sheet.
    cropped.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Copies row by row since the source's pitch may exceed the width. No bounds are checked: the
    // rectangle must lie within the source.
    for (int line = 0; line < height; ++line) {
        std::memcpy(cropped.data() + static_cast<std::size_t>(line) * static_cast<std::size_t>(width),
                    row(source, from.x, from.y + line), static_cast<std::size_t>(width) * 4);
    }
    const std::uint32_t* side = cropped.data();
    auto texel = [side, width](int column, int line) { return side[line * width + column]; };
    if (quarterTurn) {
        // SDL walks the texels with a step per pixel and a step per row (in texels here).
        struct Step
        {
            int columns;
            int rows;
        };
        const Step along{turn.mirrorX ? -1 : 1, 0};
        const Step down{0, turn.mirrorY ? -1 : 1};
        auto times = [](Step step, int count) { return Step{step.columns * count, step.rows * count}; };
        auto plus = [](Step a, Step b) { return Step{a.columns + b.columns, a.rows + b.rows}; };
        auto minus = [](Step step) { return Step{-step.columns, -step.rows}; };
        Step perPixel{};
        Step perRow{};
        int signX = 1;
        int signY = 1;
        // perRow first takes back the steps of one finished output row and then moves one line on.
        // For a 4 by 2 picture at one quarter, perPixel is (0, -1) and perRow (1, 2): starting at
        // (0, 1), the first row reads (0, 1) and (0, 0), the next starts at (1, 1). The first
        // column, read upwards, becomes the top row, which is a clockwise turn.
        switch (quarters) {
        case 0:
            perPixel = along;
            perRow = plus(down, minus(times(perPixel, width)));
            break;
        case 1:
            perPixel = minus(down);
            perRow = plus(along, minus(times(perPixel, height)));
            signY = -1;
            break;
        case 2:
            perPixel = minus(along);
            perRow = plus(minus(times(perPixel, width)), minus(down));
            signX = -1;
            signY = -1;
            break;
        default:
            perPixel = down;
            perRow = plus(minus(times(perPixel, height)), minus(along));
            signX = -1;
            break;
        }
        // Mirroring already reversed the steps along and down, so the starting corner must move to
        // the opposite edge as well; otherwise the walk would leave the picture.
        signX = turn.mirrorX ? -signX : signX;
        signY = turn.mirrorY ? -signY : signY;
        Step at{signX < 0 ? width - 1 : 0, signY < 0 ? height - 1 : 0};
        std::uint32_t* out = texels.data();
        for (int line = 0; line < placed.height; ++line, at = plus(at, perRow)) {
            for (int column = 0; column < placed.width; ++column, at = plus(at, perPixel)) {
                *out++ = texel(at.columns, at.rows);
            }
        }
        return;
    }
    // Nearest texels along fixed-point steps of 1/65536 texel, as SDL's turn takes them.
    const int sineFixed = static_cast<int>(sineStep * 65536.0);
    const int cosineFixed = static_cast<int>(cosineStep * 65536.0);
    const int centreX = static_cast<int>(turn.centreX * 65536.0);
    const int centreY = static_cast<int>(turn.centreY * 65536.0);
    constexpr int kHalf = 1 << 15;
    // A mirrored axis counts back from the far edge: with a width of 8, column 2 reads texel 5. An
    // index that passed the bounds test stays in range after this.
    const int firstX = turn.mirrorX ? width - 1 : 0;
    const int firstY = turn.mirrorY ? height - 1 : 0;
    const int stepTexelX = turn.mirrorX ? -1 : 1;
    const int stepTexelY = turn.mirrorY ? -1 : 1;
    std::uint32_t* out = texels.data();
    for (int line = 0; line < placed.height; ++line) {
        // Each row's start is worked out afresh from the pixel's middle, so the rounding of the
        // fixed-point steps builds up along one row but not from row to row.
        const double sourceX = placed.x + 0 + 0.5 - turn.centreX;
        const double sourceY = placed.y + line + 0.5 - turn.centreY;
        // Taking off half a texel turns a position at a texel's middle into its index: 3.5 becomes
        // 3.0 and the shift gives 3.
        int stepX = static_cast<int>((cosineFixed * sourceX - sineFixed * sourceY) + centreX - kHalf);
        int stepY = static_cast<int>((sineFixed * sourceX + cosineFixed * sourceY) + centreY - kHalf);
        for (int column = 0; column < placed.width; ++column, ++out) {
            // The shift rounds towards minus infinity, so a position just left of the picture
            // becomes -1 and not 0.
            const int texelX = stepX >> 16;
            const int texelY = stepY >> 16;
            // As unsigned, a negative index becomes a huge number, so one comparison covers both
            // ends. On a miss the pixel stays transparent, while out still advances with the
            // column.
            if (static_cast<unsigned>(texelX) < static_cast<unsigned>(width) &&
                static_cast<unsigned>(texelY) < static_cast<unsigned>(height)) {
                *out = texel(firstX + stepTexelX * texelX, firstY + stepTexelY * texelY);
            }
            stepX += cosineFixed;
            stepY += sineFixed;
        }
    }
}

} // namespace engine
