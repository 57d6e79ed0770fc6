#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Decodes PNG bytes into straight-alpha RGBA rows with hard bounds, so that a damaged or hostile
/// file costs at most one bounded decode: libpng's warnings are silenced (a damaged chunk can
/// raise millions of them), the first error ends the decode, reading past the end of the bytes
/// is an error rather than a retry, and pictures wider or taller than kMaxSide are refused before
/// any pixel memory is taken.
class PngDecoder
{
public:
    static constexpr std::uint32_t kMaxSide = 8192;

    struct Image
    {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba; // width × height × 4 bytes, rows from the top
    };

    /// True when the bytes start with the PNG signature.
    static bool isPng(const std::uint8_t* bytes, std::size_t size);
    /// The picture's size from its header alone; false (with `error`) when the header is broken
    /// or the size is out of bounds.
    static bool readSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                         std::string* error = nullptr);
    /// The whole picture; false (with `error`) on the first error.
    static bool decode(const std::uint8_t* bytes, std::size_t size, Image& image,
                       std::string* error = nullptr);
    /// The whole picture, straight into `height` rows of `pitch` bytes at `rgba` (at least
    /// `width` × 4 each); false (with `error`) on the first error, or when the picture is not
    /// `width` × `height`. Rows already written stay as they are on failure.
    static bool decodeInto(const std::uint8_t* bytes, std::size_t size, int width, int height,
                           std::uint8_t* rgba, std::size_t pitch, std::string* error = nullptr);
};

} // namespace engine
