/*
 * Builds property-list XML as plain strings and saves text to disk. Both sheetXml overloads and
 * stringTableXml return the whole document in memory, and writeText is a separate step that stores
 * whatever text it is given. Names, keys, values and file names go through escape before they
 * enter the markup; rectangles and sizes come from integers and need none. The class keeps no
 * state, but a packer must have run pack() before it is passed here, since its positions and sheet
 * size are read as they stand.
 */
#include "tools/common/PlistWriter.h"

#include "tools/common/PngWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace toolcommon {

namespace {

const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";

// Formats as nested braces without spaces: x=2, y=44, w=50, h=30 gives {{2,44},{50,30}}.
std::string rectText(int x, int y, int w, int h)
{
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h)
{
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

} // namespace

// Works in one pass over the input, so the ampersands it emits are not escaped again: a<b&c
// becomes a&lt;b&amp;c. Text that is already escaped would be escaped a second time, so pass raw
// text. Apostrophes and all other bytes, including UTF-8 sequences, go through unchanged.
std::string PlistWriter::escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PlistWriter::sheetXml(const SheetPacker& packer, const std::string& textureFileName)
{
    // As the only entry, the texture has index 0, so no frame gets its own textureFileName and the
    // name appears only in the metadata.
    return sheetXml(std::vector<SheetTexture>{{&packer, textureFileName}});
}

// The list must hold at least one texture, because the metadata is taken from its front, and each
// packer pointer must be valid.
std::string PlistWriter::sheetXml(const std::vector<SheetTexture>& textures)
{
    // Every frame with the texture it lies in (none for the sheet's own), sorted by name.
    std::map<std::string, std::pair<const SheetPacker::Placement*, const std::string*>> frames;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        for (const auto& p : textures[i].packer->placements()) {
            // The map stores pointers into the packers and the list, which must stay unchanged
            // until the text is built. A name that occurs in two textures keeps only the later
            // one's placement, so frame names should be unique across the sheet.
            frames[p.name] = {&p, i == 0 ? nullptr : &textures[i].fileName};
        }
    }
    std::string out = kHeader;
    out += "<dict>\n";
    out += "    <key>frames</key>\n    <dict>\n";
    for (const auto& [name, frame] : frames) {
        const SheetPacker::Placement& p = *frame.first;
        out += "        <key>" + escape(p.name) + "</key>\n";
        out += "        <dict>\n";
        out += "            <key>frame</key>\n            <string>" + rectText(p.x, p.y, p.width, p.height) +
               "</string>\n";
        out += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        out += "            <key>rotated</key>\n            <false/>\n";
        // Frames are untrimmed, so the source rectangle starts at 0,0 and covers the full frame,
        // and sourceSize repeats the same width and height.
        out += "            <key>sourceColorRect</key>\n            <string>" +
               rectText(0, 0, p.width, p.height) + "</string>\n";
        out += "            <key>sourceSize</key>\n            <string>" + sizeText(p.width, p.height) +
               "</string>\n";
        if (frame.second) {
            out += "            <key>textureFileName</key>\n            <string>" + escape(*frame.second) +
                   "</string>\n";
        }
        out += "        </dict>\n";
    }
    out += "    </dict>\n";
    out += "    <key>metadata</key>\n    <dict>\n";
    // Only the first texture's size is recorded; the other textures appear solely through the file
    // names in their frames.
    const SheetPacker& own = *textures.front().packer;
    out += "        <key>size</key>\n        <string>" + sizeText(own.sheetWidth(), own.sheetHeight()) +
           "</string>\n";
    out += "        <key>textureFileName</key>\n        <string>" + escape(textures.front().fileName) +
           "</string>\n";
    out += "    </dict>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

std::string PlistWriter::stringTableXml(const std::map<std::string, std::string>& entries)
{
    std::string out = kHeader;
    out += "<dict>\n    <key>Root</key>\n    <dict>\n";
    for (const auto& [key, value] : entries) {
        out += "        <key>" + escape(key) + "</key>\n        <string>" + escape(value) + "</string>\n";
    }
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

bool PlistWriter::writeText(const std::string& path, const std::string& text)
{
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (!parent.empty() && !makeFolders(parent.string())) {
        return false;
    }
    const std::string tmp = path + ".tmp";
    {
        // Binary mode keeps newlines as written, so the bytes are the same on every platform.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
            std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

} // namespace toolcommon
