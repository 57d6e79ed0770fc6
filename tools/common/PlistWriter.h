#pragma once

#include <map>
#include <string>

#include "tools/common/SheetPacker.h"

namespace toolcommon {

/// Writes the property lists the game reads: sprite-sheet descriptions and string tables.
class PlistWriter
{
public:
    /// The sheet description: frames (untrimmed, never rotated) and metadata with the texture's
    /// file name (relative to the plist's folder) and size. Layout documented in docs/assets.md.
    static std::string sheetXml(const SheetPacker& packer, const std::string& textureFileName);

    /// A dictionary "Root" holding string values, keys in sorted order.
    static std::string stringTableXml(const std::map<std::string, std::string>& entries);

    /// Writes text to a file through a temporary name; false on failure.
    static bool writeText(const std::string& path, const std::string& text);

    /// Escapes &, <, > and quotes for XML text.
    static std::string escape(const std::string& text);
};

} // namespace toolcommon
