#pragma once

#include "tools/common/RgbaImage.h"

#include <string>

namespace toolcommon {

/// Writes an RGBA PNG with fixed settings and no time or text chunks, so the same picture always
/// gives the same bytes. Creates missing parent folders. Returns false (and prints why) on failure.
bool writePng(const std::string& path, const RgbaImage& image);

/// Reads the width and height from a PNG file's header; false when it is not a readable PNG.
bool readPngSize(const std::string& path, int& width, int& height);

/// Creates the folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& path);

} // namespace toolcommon
