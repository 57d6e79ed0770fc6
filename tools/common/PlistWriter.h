#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/common/SheetPacker.h"

namespace toolcommon {

/// Writes the property lists the game reads: sprite-sheet descriptions and string tables.
class PlistWriter
{
public:
    /// The sheet description: frames (untrimmed, never rotated) and metadata with the texture's
    /// file name (relative to the plist's folder) and size. Layout documented in docs/assets.md.
    static std::string sheetXml(const SheetPacker& packer, const std::string& textureFileName);
    /// One packed texture of a sheet and its file name (relative to the plist's folder).
    struct SheetTexture
    {
        const SheetPacker* packer = nullptr;
        std::string fileName;
    };
    /// The description of a sheet whose frames lie in several textures: the first is the sheet's
    /// own (in the metadata); a frame in any other names its texture in its own dictionary.
    /// Frames of all textures are listed in one run, sorted by name.
    static std::string sheetXml(const std::vector<SheetTexture>& textures);

    /// A dictionary "Root" holding string values, keys in sorted order.
    static std::string stringTableXml(const std::map<std::string, std::string>& entries);

    /// Writes text to a file through a temporary name; false on failure.
    static bool writeText(const std::string& path, const std::string& text);

    /// Escapes &, <, > and quotes for XML text.
    static std::string escape(const std::string& text);
};

} // namespace toolcommon
