#include "engine/platform/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

// Largest chunk libpng may allocate for (text, profiles, ...): far above any real picture's.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} * 1024 * 1024;
// Ancillary chunks kept in memory before the file is refused (a flood of tiny text chunks).
constexpr png_uint_32 kMaxCachedChunks = 256;

// Everything the libpng callbacks and the caller share. It lives in the caller's frame and is
// reached only through a pointer, so a longjmp out of libpng leaves it intact.
struct DecodeState
{
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    std::string error;
    PngDecoder::Image* image = nullptr;
    // Where the caller wants the rows, when not in the image.
    std::uint8_t* target = nullptr;
    std::size_t targetPitch = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    std::vector<png_bytep> rows;
};

DecodeState* stateOf(png_structp png)
{
    return static_cast<DecodeState*>(png_get_io_ptr(png));
}

void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    DecodeState* state = stateOf(png);
    if (length > state->size - state->offset) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, state->bytes + state->offset, length);
    state->offset += length;
}

void onError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
    if (state->error.empty()) {
        state->error = message ? message : "unknown error";
    }
    png_longjmp(png, 1);
}

// Warnings (CRC mismatches in ancillary chunks, odd profiles) are not worth a log line each:
// a damaged file can raise them without end. The picture still decodes or fails on its own.
void onWarning(png_structp, png_const_charp) {}

// Runs the libpng calls under its error jump. Only plain locals live here: everything that must
// survive an error is in `state`.
bool runDecode(png_structp png, png_infop info, DecodeState* state, bool pixels)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, state, &readBytes);
    png_set_user_limits(png, PngDecoder::kMaxSide, PngDecoder::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxCachedChunks);
    // A damaged chunk of any kind ends the decode instead of being skipped with a warning.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > PngDecoder::kMaxSide || height > PngDecoder::kMaxSide) {
        png_error(png, "picture size out of bounds");
    }
    state->image->width = static_cast<int>(width);
    state->image->height = static_cast<int>(height);
    if (state->target &&
        (state->image->width != state->targetWidth || state->image->height != state->targetHeight)) {
        png_error(png, "the picture is not the size expected");
    }
    if (!pixels) {
        return true;
    }
    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row layout");
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::uint8_t* first = state->target;
    std::size_t pitch = state->targetPitch;
    if (!first) {
        state->image->rgba.assign(rowBytes * height, 0);
        first = state->image->rgba.data();
        pitch = rowBytes;
    }
    state->rows.resize(height);
    for (png_uint_32 row = 0; row < height; ++row) {
        state->rows[row] = first + pitch * row;
    }
    png_read_image(png, state->rows.data());
    // What follows the pixels (text, time) is not needed; it is not read, so damage there costs
    // nothing.
    return true;
}

bool run(const std::uint8_t* bytes, std::size_t size, PngDecoder::Image& image, std::string* error,
         bool pixels, std::uint8_t* target = nullptr, std::size_t targetPitch = 0, int targetWidth = 0,
         int targetHeight = 0)
{
    auto fail = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (!PngDecoder::isPng(bytes, size)) {
        return fail("not a PNG file");
    }
    DecodeState state;
    state.bytes = bytes;
    state.size = size;
    state.image = &image;
    state.target = target;
    state.targetPitch = targetPitch;
    state.targetWidth = targetWidth;
    state.targetHeight = targetHeight;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, &onError, &onWarning);
    if (!png) {
        return fail("out of memory");
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("out of memory");
    }
    const bool decoded = runDecode(png, info, &state, pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) {
        image = PngDecoder::Image();
        return fail(state.error.empty() ? "does not decode" : state.error);
    }
    return true;
}

} // namespace

bool PngDecoder::isPng(const std::uint8_t* bytes, std::size_t size)
{
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

bool PngDecoder::readSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                          std::string* error)
{
    Image image;
    if (!run(bytes, size, image, error, false)) {
        return false;
    }
    width = image.width;
    height = image.height;
    return true;
}

bool PngDecoder::decode(const std::uint8_t* bytes, std::size_t size, Image& image, std::string* error)
{
    return run(bytes, size, image, error, true);
}

bool PngDecoder::decodeInto(const std::uint8_t* bytes, std::size_t size, int width, int height,
                            std::uint8_t* rgba, std::size_t pitch, std::string* error)
{
    if (!rgba || width <= 0 || height <= 0 || pitch < static_cast<std::size_t>(width) * 4) {
        if (error) {
            *error = "no room for the pixels";
        }
        return false;
    }
    Image image;
    return run(bytes, size, image, error, true, rgba, pitch, width, height);
}

} // namespace engine
