#pragma once

#include <cstdint>

struct SDL_PixelFormat;

namespace engine {

/// Blends upright copies of pictures drawn texel for texel onto 32-bit pixels, the arithmetic
/// being exactly that of SDL's software blit of a texture with straight alpha (its x86 one), so
/// that a frame comes out the same pixel for pixel whichever of the two draws a sprite: a texel of
/// alpha 0 leaves the pixel as it is, one of alpha 255 replaces it, and any other mixes each
/// colour channel as (s·a >> 8) + (d·(255 − a) >> 8) and the alpha channel as
/// (a·255 >> 8) + (d·(255 − a) >> 8), capped at 255. SDL does this one pixel at a time; here whole
/// groups of four are mixed at once (SSE2 on x86-64, a plain loop elsewhere), groups of fully
/// transparent texels are skipped and groups of opaque ones copied.
class PixelBlender
{
public:
    /// Rows of 32-bit pixels; `pitch` is in bytes.
    struct Image
    {
        void* pixels = nullptr;
        int width = 0;
        int height = 0;
        int pitch = 0;
    };
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// Whether texels of `source`'s format blend onto pixels of `target`'s format as above: both of
    /// 32 bits with the colours in the same places, whole bytes each, and the alpha of `source` in
    /// its top byte (where SDL's blit takes the same path).
    static bool blends(const SDL_PixelFormat& source, const SDL_PixelFormat& target);

    /// Blends the texels of `from` in `source` onto `target` with their top left corner at (x, y),
    /// cut as SDL_BlitSurface cuts a copy: to the source's own bounds (moving the target's corner
    /// along), then to `clip` (the part of `target` that may be drawn on, within its bounds).
    static void blend(const Image& source, const Rect& from, const Image& target, int x, int y,
                      const Rect& clip);

    /// One row of `count` texels onto as many pixels.
    static void blendRow(const std::uint32_t* source, std::uint32_t* target, int count);
    /// The same, a pixel at a time (the path of builds without SSE2; kept in every build so that
    /// the tests hold both to SDL's result).
    static void blendRowOneByOne(const std::uint32_t* source, std::uint32_t* target, int count);
};

} // namespace engine
