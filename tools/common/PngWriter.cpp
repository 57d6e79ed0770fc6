/*
 * Writes RGBA pictures as PNG files through libpng and reads a PNG's dimensions without decoding
 * it. writePng prepares the folder, encodes into a temporary file and renames it to the final path
 * only after a successful close, so a failed encoding leaves an existing picture untouched.
 * makeFolders is also used by the property-list writer.
 */
#include "tools/common/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace toolcommon {

bool makeFolders(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The result of create_directories is ignored because it is false for a folder that already
    // exists; what counts is whether the folder is there now.
    return std::filesystem::is_directory(path);
}

bool writePng(const std::string& path, const RgbaImage& image)
{
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !makeFolders(parent.string())) {
        std::fprintf(stderr, "cannot create folder for %s\n", path.c_str());
        return false;
    }
    // Written to a temporary name first so an interrupted run never leaves half a picture.
    const std::string tmp = path + ".tmp";
    FILE* file = std::fopen(tmp.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        std::fclose(file);
        // The destroy call copes with null pointers, so one branch covers failure of either
        // allocation.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // libpng reports errors by jumping back to this point, which then returns nonzero, so this
    // must come before the calls that encode. The handles and the temporary name are set before it
    // and not changed afterwards, so the cleanup can rely on them. A picture with zero width or
    // height also ends here, as libpng rejects such a header.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(tmp.c_str());
        std::fprintf(stderr, "PNG encoding failed for %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Each row is handed over straight from the pixel buffer, which works because a row is
        // width * 4 contiguous bytes in RGBA order.
        png_write_row(png, const_cast<png_bytep>(image.at(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up only here; the temporary file is
    // then dropped rather than renamed.
    if (std::fclose(file) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

bool readPngSize(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    // These 24 bytes are the 8-byte signature, the first chunk's length and type (4 bytes each),
    // then width and height (4 bytes each). A shorter file fails the read.
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i]) {
            return false;
        }
    }
    // PNG stores integers with the high byte first: 00 00 04 00 gives 4 * 256 = 1024.
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

} // namespace toolcommon
