#pragma once

#include <cstdint>
#include <vector>

struct SDL_PixelFormat;

namespace engine {

/// Blends copies of pictures drawn texel for texel onto 32-bit pixels, the arithmetic being exactly
/// that of SDL's software blits of a texture with straight alpha (its x86 ones), so that a frame
/// comes out the same pixel for pixel whichever of the two draws a sprite.
///
/// A plain copy: a texel of alpha 0 leaves the pixel as it is, one of alpha 255 replaces it, and
/// any other mixes each colour channel as (s·a >> 8) + (d·(255 − a) >> 8) and the alpha channel as
/// (a·255 >> 8) + (d·(255 − a) >> 8). SDL does this one pixel at a time; here whole groups of four
/// are mixed at once (SSE2 on x86-64, a plain loop elsewhere), groups of fully transparent texels
/// are skipped and groups of opaque ones copied.
///
/// A tinted or faded copy (colour c, alpha m): s' = s·c / 255, a' = a·m / 255, then, below full
/// alpha, s'' = s'·a' / 255, and d = s'' + (255 − a')·d / 255 for each colour (and the alpha, where
/// the target keeps one; a target without alpha gets 0 there), every division rounding down.
///
/// A turned or mirrored copy takes its texels as SDL's software renderer turns a picture (nearest
/// texels, its own fixed-point steps), then blends them as either of the above.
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

    /// Whether texels of `source`'s format blend onto `target`'s tinted or faded as above: texels in
    /// ARGB8888, onto pixels in RGB888 or ARGB8888 (where SDL's blit takes the same path).
    static bool blendsTinted(const SDL_PixelFormat& source, const SDL_PixelFormat& target);
    struct Tint
    {
        std::uint8_t red = 255;
        std::uint8_t green = 255;
        std::uint8_t blue = 255;
        std::uint8_t alpha = 255;
    };
    /// As blend, the texels tinted and faded by `tint` first; `targetAlpha`: whether the target's
    /// pixels keep an alpha channel (ARGB8888) or not (RGB888).
    static void blendTinted(const Image& source, const Rect& from, const Image& target, int x, int y,
                            const Rect& clip, const Tint& tint, bool targetAlpha);

    /// As blendTinted, the texels of `from` stretched over `to` with nearest texels (SDL's steps of
    /// 1/65536 texel, starting half a step in); `to` lies within `target` (no cutting). `sampled`
    /// is room for a row of texels.
    static void blendStretched(const Image& source, const Rect& from, const Image& target, const Rect& to,
                               const Tint& tint, bool targetAlpha, std::vector<std::uint32_t>& sampled);

    /// How SDL_RenderCopyEx turns and mirrors a copy in SDL's software renderer.
    struct Turn
    {
        // Clockwise, in degrees.
        double degrees = 0;
        // The point it turns about, from the copy's top left corner.
        float centreX = 0;
        float centreY = 0;
        bool mirrorX = false;
        bool mirrorY = false;
    };
    /// The texels of `from` in `source` turned as SDL's software renderer turns them with nearest
    /// texels, into `texels` (rows of `placed.width`, fully transparent where no texel lands), and
    /// where that picture goes from the copy's top left corner (`placed`). `cropped` is room for
    /// the texels of `from` side by side.
    static void turn(const Image& source, const Rect& from, const Turn& turn,
                     std::vector<std::uint32_t>& texels, Rect& placed, std::vector<std::uint32_t>& cropped);

    /// One row of `count` texels onto as many pixels.
    static void blendRow(const std::uint32_t* source, std::uint32_t* target, int count);
    /// The same, a pixel at a time (the path of builds without SSE2; kept in every build so that
    /// the tests hold both to SDL's result).
    static void blendRowOneByOne(const std::uint32_t* source, std::uint32_t* target, int count);
};

} // namespace engine
