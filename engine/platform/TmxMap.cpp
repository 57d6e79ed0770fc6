/*
 * Turns TMX text into a filled TmxMap, or into nothing plus a reason, and finds layers, groups and
 * tilesets in it by name or tile id. loadFile reads an asset and passes its text and folder to
 * parse, which checks the map size, then walks the map element's children once, building tilesets,
 * tile layers and object groups in file order. readBounded, readTileset and readLayerData return
 * false and fill a reason string, which parse hands to its caller, so the first error ends the
 * parse without a partial map. Packed layer data passes through decodeBase64 and, if compressed,
 * inflateData.
 */
#include "engine/platform/TmxMap.h"

#include "engine/core/Base64Alphabet.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Appends the decoded bytes to `out` without clearing it. Whitespace is skipped, since the text of
// an XML element is usually indented, and decoding ends at the first '='. Any other character
// outside the alphabet fails, with the bytes decoded so far left in `out`.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out)
{
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        if (c == '=') {
            break;
        }
        const int value = base64SextetOf(c);
        if (value < 0) {
            return false;
        }
        // Each character adds six bits, and a byte is taken off the top once eight are waiting.
        // "AQAAAA==" gives 36 bits: the bytes 1, 0, 0, 0 and four left-over bits that are dropped.
        // Old bits shifted out of the unsigned buffer do no harm, as at most 14 are ever needed.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xff));
        }
    }
    return true;
}

// Inflates zlib or gzip data (zlib detects which from the header).
bool inflateData(const std::vector<std::uint8_t>& in, std::size_t expectedSize,
                 std::vector<std::uint8_t>& out)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    // The output size is fixed up front, so a small stream cannot grow into a huge buffer. The
    // spare byte exposes data that is too long: for 6 tiles the buffer holds 25 bytes, a 28-byte
    // stream does not fit and fails here, and a 25-byte one is refused by the caller as not a
    // multiple of 4.
    out.assign(expectedSize + 1, 0);
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    // With Z_FINISH and a single call, only Z_STREAM_END means that the whole stream was read and
    // its output fitted. Truncated, corrupt, empty or oversized input ends with another code. The
    // byte count was taken before inflateEnd, and the stream is released on both paths.
    if (result != Z_STREAM_END) {
        return false;
    }
    out.resize(produced);
    return true;
}

// Object geometry is kept in floats; "nan" and "inf" parse, but no position can use them.
float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// Collects the custom properties of a map, object group or object. A node without a properties
// child gives an empty map, because pugixml lets calls on a null node yield nothing. When a name
// occurs twice, the later value replaces the earlier one.
std::map<std::string, std::string> readProperties(const pugi::xml_node& node)
{
    std::map<std::string, std::string> properties;
    for (pugi::xml_node property : node.child("properties").children("property")) {
        // Multi-line string properties keep their text in the element body.
        pugi::xml_attribute value = property.attribute("value");
        properties[property.attribute("name").value()] = value ? value.value() : property.text().get();
    }
    return properties;
}

// Fills `gids` with exactly `count` ids or fails with a reason. The caller must have bounded
// `count` already, since memory is reserved for it before any data is seen. A layer without a data
// element arrives as a null node, reads as plain XML with no tiles, and fails the final count
// check.
bool readLayerData(const pugi::xml_node& data, std::size_t count, std::vector<std::uint32_t>& gids,
                   std::string& error)
{
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    gids.clear();
    gids.reserve(count);
    if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            // Stops at the first tile too many rather than reading them all.
            if (gids.size() == count) {
                error = "tile data has more than " + std::to_string(count) + " tiles";
                return false;
            }
            gids.push_back(static_cast<std::uint32_t>(tile.attribute("gid").as_ullong(0)));
        }
    } else if (encoding == "csv") {
        const char* text = data.text().get();
        const char* cursor = text;
        // Any run of commas and whitespace counts as one separator, so line ends and a trailing
        // comma are harmless, and "1,,2" gives two ids, not three.
        while (*cursor) {
            while (*cursor && (std::isspace(static_cast<unsigned char>(*cursor)) || *cursor == ',')) {
                ++cursor;
            }
            if (!*cursor) {
                break;
            }
            char* end = nullptr;
            const unsigned long long value = std::strtoull(cursor, &end, 10);
            // strtoull consumed nothing, so the cursor would never move on and the loop would not
            // end without this return.
            if (end == cursor) {
                error = "bad CSV tile data";
                return false;
            }
            if (gids.size() == count) {
                error = "tile data has more than " + std::to_string(count) + " tiles";
                return false;
            }
            gids.push_back(static_cast<std::uint32_t>(value));
            cursor = end;
        }
    } else if (encoding == "base64") {
        std::vector<std::uint8_t> bytes;
        if (!decodeBase64(data.text().get(), bytes)) {
            error = "bad base64 tile data";
            return false;
        }
        if (compression == "zlib" || compression == "gzip") {
            std::vector<std::uint8_t> inflated;
            if (!inflateData(bytes, count * 4, inflated)) {
                error = "tile data does not inflate (" + compression + ")";
                return false;
            }
            bytes = std::move(inflated);
        } else if (!compression.empty()) {
            error = "unsupported tile data compression \"" + compression + "\"";
            return false;
        }
        // The loop below reads four bytes at a time, so a remainder would make it index past the
        // end.
        if (bytes.size() % 4 != 0) {
            error = "tile data is not a whole number of tile ids";
            return false;
        }
        // Ids are stored with the low byte first; building them by shifts gives the same result on
        // any host byte order. The bytes 01 00 00 80 become 0x80000001, which is tile 1 with the
        // horizontal flip bit set.
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            gids.push_back(static_cast<std::uint32_t>(bytes[i]) |
                           (static_cast<std::uint32_t>(bytes[i + 1]) << 8) |
                           (static_cast<std::uint32_t>(bytes[i + 2]) << 16) |
                           (static_cast<std::uint32_t>(bytes[i + 3]) << 24));
        }
    } else {
        error = "unsupported tile data encoding \"" + encoding + "\"";
        return false;
    }
    // Catches data that is too short in every encoding, and uncompressed base64 that is too long.
    // Code that indexes `gids` by row * width + column relies on this exact size and does not
    // check it again.
    if (gids.size() != count) {
        error = "tile data has " + std::to_string(gids.size()) + " tiles, expected " + std::to_string(count);
        return false;
    }
    return true;
}

// Reads an integer attribute and checks it against [low, high]; `field` names it in the error.
bool readBounded(const pugi::xml_node& node, const char* attribute, int fallback, int low, int high,
                 const std::string& field, int& out, std::string& error)
{
    const pugi::xml_attribute value = node.attribute(attribute);
    // The fallback is returned without a range check. Callers use this to pass 0 for a required
    // size whose lowest value is 1, and then test for 0 to learn that the attribute was absent.
    if (!value) {
        out = fallback;
        return true;
    }
    // Read as a 64-bit number so that a value too big for int is compared before it is narrowed.
    // The default, low - 1, lies just outside the range, so it is refused if as_llong ever returns
    // it. A width of 300 with limits 1..256 gives: map width "300" is outside 1..256.
    const long long number = value.as_llong(static_cast<long long>(low) - 1);
    if (number < low || number > high) {
        error = field + " \"" + value.value() + "\" is outside " + std::to_string(low) + ".." +
                std::to_string(high);
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

// Fills `tileset` from a tileset element, either in the map itself or the root of an external
// file. `firstGid` is passed in because it belongs to the map, while `directory` is the folder
// that the image name is relative to. On success the tile size, columns and tile count are all at
// least 1, so later code may divide by them.
bool readTileset(const pugi::xml_node& node, int firstGid, const std::string& directory, TmxTileset& tileset,
                 const TmxLimits& limits, std::string& error)
{
    tileset.firstGid = firstGid;
    tileset.name = node.attribute("name").value();
    const std::string what = "tileset \"" + tileset.name + "\" ";
    if (!readBounded(node, "tilewidth", 0, 1, limits.maxTileSide, what + "tilewidth", tileset.tileWidth,
                     error) ||
        !readBounded(node, "tileheight", 0, 1, limits.maxTileSide, what + "tileheight", tileset.tileHeight,
                     error) ||
        !readBounded(node, "spacing", 0, 0, limits.maxTileSide, what + "spacing", tileset.spacing, error) ||
        !readBounded(node, "margin", 0, 0, limits.maxTileSide, what + "margin", tileset.margin, error)) {
        return false;
    }
    pugi::xml_node image = node.child("image");
    if (!image) {
        error = "tileset \"" + tileset.name + "\" has no image";
        return false;
    }
    tileset.image = image.attribute("source").value();
    // The name is checked as written, before the folder is put in front of it. A refused name does
    // not fail the map: the rest of the tileset is still read, so its range of ids stays taken.
    if (!tileset.image.empty() && !FileUtils::isConfinedName(tileset.image)) {
        // Its tiles are left out, as those of a missing picture are.
        ENGINE_LOG_ERROR("tileset \"%s\" image \"%s\" leaves the asset folders; refused",
                         tileset.name.c_str(), tileset.image.c_str());
        tileset.image.clear();
    } else if (!directory.empty() && !tileset.image.empty()) {
        tileset.image = directory + "/" + tileset.image;
    }
    if (!readBounded(image, "width", 0, 0, limits.maxImageSide, what + "image width", tileset.imageWidth,
                     error) ||
        !readBounded(image, "height", 0, 0, limits.maxImageSide, what + "image height", tileset.imageHeight,
                     error)) {
        return false;
    }
    // Present sizes are at least 1 by now, so this catches the absent ones. It has to come before
    // the divisions below, which use the tile size as divisor.
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0) {
        error = "tileset \"" + tileset.name + "\" has no tile size";
        return false;
    }
    if (!readBounded(node, "columns", 0, 0, limits.maxTileCount, what + "columns", tileset.columns, error) ||
        !readBounded(node, "tilecount", 0, 0, limits.maxTileCount, what + "tilecount", tileset.tileCount,
                     error)) {
        return false;
    }
    // All terms are bounded above, so these sums cannot overflow; spacing is never negative.
    if (tileset.columns <= 0 && tileset.imageWidth > 0) {
        tileset.columns = std::max(0, (tileset.imageWidth - 2 * tileset.margin + tileset.spacing) /
                                          (tileset.tileWidth + tileset.spacing));
    }
    // Needs the columns settled above. The product is formed in 64 bits and capped: a 16384 pixel
    // square image of 1 pixel tiles would give over 268 million tiles, which becomes 65536 under
    // the default limits.
    if (tileset.tileCount <= 0 && tileset.imageHeight > 0 && tileset.columns > 0) {
        const int rows = std::max(0, (tileset.imageHeight - 2 * tileset.margin + tileset.spacing) /
                                         (tileset.tileHeight + tileset.spacing));
        tileset.tileCount = static_cast<int>(
            std::min<long long>(static_cast<long long>(rows) * tileset.columns, limits.maxTileCount));
    }
    if (tileset.columns <= 0 || tileset.tileCount <= 0) {
        error = "tileset \"" + tileset.name + "\" has no image size, columns or tile count";
        return false;
    }
    // Keeps every id of the tileset below the flip bits; an id reaching into them would be cut
    // down by kGidMask and point at another tile. The sum is made in 64 bits so it cannot overflow
    // int.
    if (static_cast<long long>(tileset.firstGid) + tileset.tileCount > TmxTileLayer::kGidMask) {
        error = what + "firstgid " + std::to_string(tileset.firstGid) + " leaves no room for its tiles";
        return false;
    }
    return true;
}

// Returns the part before the last slash, without the slash: "levels/one.tmx" gives "levels" and
// "one.tmx" gives an empty string. Callers add the "/" themselves, and only when the folder is not
// empty.
std::string folderOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

} // namespace

std::optional<TmxMap> TmxMap::parse(const std::string& xmlText, const std::string& directory,
                                    std::string* error, const TmxLimits& limits)
{
    std::string reason;
    // Each failure leaves through here, so the reason is stored only when the caller passed a
    // string to hold it.
    auto fail = [&](const std::string& why) -> std::optional<TmxMap> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xmlText.data(), xmlText.size());
    if (!result) {
        return fail(std::string("not XML: ") + result.description());
    }
    pugi::xml_node root = document.child("map");
    if (!root) {
        return fail("no <map> element");
    }
    TmxMap map;
    if (!readBounded(root, "width", 0, 1, limits.maxSide, "map width", map.m_width, reason) ||
        !readBounded(root, "height", 0, 1, limits.maxSide, "map height", map.m_height, reason) ||
        !readBounded(root, "tilewidth", 0, 1, limits.maxTileSide, "map tilewidth", map.m_tileWidth, reason) ||
        !readBounded(root, "tileheight", 0, 1, limits.maxTileSide, "map tileheight", map.m_tileHeight,
                     reason)) {
        return fail(reason);
    }
    map.m_orientation = root.attribute("orientation").as_string("orthogonal");
    // An absent attribute was read as 0 above, and this is where it is refused.
    if (map.m_width <= 0 || map.m_height <= 0 || map.m_tileWidth <= 0 || map.m_tileHeight <= 0) {
        return fail("bad map or tile size");
    }
    if (map.m_orientation != "orthogonal") {
        ENGINE_LOG_WARNING("TMX orientation \"%s\" is drawn as orthogonal", map.m_orientation.c_str());
    }
    if (root.attribute("infinite").as_int() != 0) {
        return fail("infinite maps are not supported");
    }
    map.m_properties = readProperties(root);
    // Object heights are measured from this value, which is why the map size must be known before
    // the children are read.
    const float mapPixelHeight = static_cast<float>(map.m_height * map.m_tileHeight);
    // Both counters live outside the loop because their limits cover the whole map, not one group
    // or layer.
    int objectCount = 0;
    std::size_t totalTiles = 0;

    // Only direct children of the map element are visited, and elements of other kinds are
    // skipped.
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        const char* kind = node.name();
        if (std::strcmp(kind, "tileset") == 0) {
            if (static_cast<int>(map.m_tilesets.size()) >= limits.maxTilesets) {
                return fail("more than " + std::to_string(limits.maxTilesets) + " tilesets");
            }
            TmxTileset tileset;
            int firstGid = 1;
            if (!readBounded(node, "firstgid", 1, 1, static_cast<int>(TmxTileLayer::kGidMask),
                             "tileset firstgid", firstGid, reason)) {
                return fail(reason);
            }
            // An external tileset takes only firstgid from the map and everything else from its
            // own file. Image names in it are relative to that file: with directory "maps" and
            // source "sets/a.tsx", the image "a.png" becomes "maps/sets/a.png".
            const std::string source = node.attribute("source").value();
            if (!source.empty()) {
                if (!FileUtils::isConfinedName(source)) {
                    return fail("external tileset \"" + source + "\" leaves the asset folders; refused");
                }
                std::string tsxName = directory;
                if (!tsxName.empty()) {
                    tsxName += "/";
                }
                tsxName += source;
                const std::string tsxText = FileUtils::shared().readText(tsxName);
                pugi::xml_document tsx;
                // The tests run in order: load_buffer fills `tsx` only if there is text, and the
                // child is looked up only after a good parse.
                if (tsxText.empty() || !tsx.load_buffer(tsxText.data(), tsxText.size()) ||
                    !tsx.child("tileset")) {
                    return fail("external tileset " + tsxName + " is missing or broken");
                }
                if (!readTileset(tsx.child("tileset"), firstGid, folderOf(tsxName), tileset, limits,
                                 reason)) {
                    std::string message = tsxName;
                    message += ": ";
                    message += reason;
                    return fail(message);
                }
            } else if (!readTileset(node, firstGid, directory, tileset, limits, reason)) {
                return fail(reason);
            }
            map.m_tilesets.push_back(std::move(tileset));
        } else if (std::strcmp(kind, "layer") == 0) {
            if (static_cast<int>(map.m_layers.size()) >= limits.maxLayers) {
                return fail("more than " + std::to_string(limits.maxLayers) + " tile layers");
            }
            TmxTileLayer layer;
            layer.name = node.attribute("name").value();
            const std::string what = "layer \"" + layer.name + "\" ";
            if (!readBounded(node, "width", map.m_width, 1, limits.maxSide, what + "width", layer.width,
                             reason) ||
                !readBounded(node, "height", map.m_height, 1, limits.maxSide, what + "height", layer.height,
                             reason)) {
                return fail(reason);
            }
            layer.visible = node.attribute("visible").as_int(1) != 0;
            const float opacity = node.attribute("opacity").as_float(1);
            // Not-a-number would survive a clamp; it reads as opaque.
            layer.opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f;
            // The total is checked before readLayerData reserves memory for the layer. With the
            // default limits four layers of 256 by 256 reach 262144 exactly and pass, and any
            // further layer is refused.
            const std::size_t count =
                static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
            totalTiles += count;
            if (totalTiles > static_cast<std::size_t>(limits.maxTotalTiles)) {
                return fail("more than " + std::to_string(limits.maxTotalTiles) + " tiles in all layers");
            }
            if (!readLayerData(node.child("data"), count, layer.gids, reason)) {
                return fail("layer \"" + layer.name + "\": " + reason);
            }
            map.m_layers.push_back(std::move(layer));
        } else if (std::strcmp(kind, "objectgroup") == 0) {
            if (static_cast<int>(map.m_objectGroups.size()) >= limits.maxObjectGroups) {
                return fail("more than " + std::to_string(limits.maxObjectGroups) + " object groups");
            }
            TmxObjectGroup group;
            group.name = node.attribute("name").value();
            group.properties = readProperties(node);
            for (pugi::xml_node objectNode : node.children("object")) {
                if (++objectCount > limits.maxObjects) {
                    return fail("more than " + std::to_string(limits.maxObjects) + " objects");
                }
                TmxObject object;
                object.name = objectNode.attribute("name").value();
                object.type = objectNode.attribute("type").value();
                // The kind of an object may stand in either attribute; a non-empty `type` wins
                // over `class`.
                if (object.type.empty()) {
                    object.type = objectNode.attribute("class").value();
                }
                object.x = finiteOrZero(objectNode.attribute("x").as_float());
                object.width = finiteOrZero(objectNode.attribute("width").as_float());
                object.height = finiteOrZero(objectNode.attribute("height").as_float());
                // On a map 320 pixels high, an object with y 64 and height 32 ends up at 320 - 64
                // - 32 = 224, while a tile object with the same numbers ends up at 256.
                const float fileY = finiteOrZero(objectNode.attribute("y").as_float());
                // Tile objects (with a gid) are anchored at their bottom edge in the file, the
                // others at their top edge; both become "bottom edge above the map's bottom".
                if (objectNode.attribute("gid")) {
                    object.y = mapPixelHeight - fileY;
                } else {
                    object.y = mapPixelHeight - fileY - object.height;
                }
                object.properties = readProperties(objectNode);
                group.objects.push_back(std::move(object));
            }
            map.m_objectGroups.push_back(std::move(group));
        }
    }
    // Clears what an earlier failure may have left in a string the caller uses again.
    if (error) {
        error->clear();
    }
    return map;
}

std::optional<TmxMap> TmxMap::loadFile(const std::string& assetName, const TmxLimits& limits)
{
    // Looked up separately because an empty text does not tell a missing file from an empty one. A
    // missing file returns before parse, so it is not logged as broken too; an empty one fails in
    // parse and is.
    const bool found = !FileUtils::shared().fullPathFor(assetName).empty();
    const std::string text = FileUtils::shared().readText(assetName); // reports a missing name
    if (!found) {
        return std::nullopt;
    }
    std::string error;
    std::optional<TmxMap> map = parse(text, folderOf(assetName), &error, limits);
    if (!map) {
        ENGINE_LOG_ERROR("level map %s is broken: %s", assetName.c_str(), error.c_str());
    }
    return map;
}

// The first layer in file order wins when names repeat. The pointer leads into this map's own
// storage, so it must not outlive the map.
const TmxTileLayer* TmxMap::layerNamed(const std::string& name) const
{
    for (const TmxTileLayer& layer : m_layers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

const TmxObjectGroup* TmxMap::objectGroupNamed(const std::string& name) const
{
    for (const TmxObjectGroup& group : m_objectGroups) {
        if (group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

// Picks the tileset with the highest firstGid not above the id, whatever their order in the file.
// With tilesets starting at 1 and 101, id 100 picks the first and id 150 the second; containsGid
// then decides whether the id is really one of its tiles. Id 0 finds none, as parse accepts no
// firstgid below 1.
const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const
{
    gid &= TmxTileLayer::kGidMask;
    const TmxTileset* best = nullptr;
    for (const TmxTileset& tileset : m_tilesets) {
        if (gid >= static_cast<std::uint32_t>(tileset.firstGid) &&
            (!best || tileset.firstGid > best->firstGid)) {
            best = &tileset;
        }
    }
    return best && best->containsGid(gid) ? best : nullptr;
}

} // namespace engine
