/*
 * Writes a map design as TMX text and returns it without saving it. TileArt supplies the tile
 * layers, which layerData packs, and MapGrid supplies the merged site rectangles. After the layers
 * comes one object group: first the counts, then the paths, sites, map objects and towers
 * themselves. XmlOut gathers the text and hands out object ids, so everything has to be written
 * through the same instance and in file order.
 */
#include "tools/levelgen/TmxWriter.h"

#include "game/data/Base64.h"
#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/TileArt.h"

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <sstream>

namespace levelgen {

namespace {

// The direction a path leaves its first cell: as written, else from its first step.
int leavingDirection(const PathDesign& path)
{
    // The codes are 0 up, 1 left, 2 down and 3 right, the same ones MapGrid uses to open a road at
    // the map edge.
    if (path.direction >= 0) {
        return path.direction;
    }
    const std::vector<int> cells = MapGrid::walkedCells(path);
    if (cells.size() < 2) {
        return 3;
    }
    const int dc = cells[1] % kGridColumns - cells[0] % kGridColumns;
    const int dr = cells[1] / kGridColumns - cells[0] / kGridColumns;
    // Up is tested first, then left, then down, which decides the result when the first step is
    // diagonal. Cells 12 and 13 differ by one column to the right and give 3.
    return dr < 0 ? 0 : dc < 0 ? 1 : dr > 0 ? 2 : 3;
}

// Values from 0 to 99 take exactly two characters, so a list joined without separators can still
// be split. 7 becomes "07", while 100 would take three characters and shift what follows.
std::string twoDigits(int v)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// Layer data as the TMX base64 form of zlib-compressed little-endian 32-bit tile ids.
std::string layerData(const std::function<int(int)>& tileAt)
{
    std::string raw;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int tile = tileAt(cell);
        // In TMX, 0 means no tile and this tileset starts at 1, so ids move up by one: -1 becomes
        // 0 and path tile 26 becomes 27, stored as bytes 27, 0, 0, 0.
        const std::uint32_t gid = tile < 0 ? 0u : static_cast<std::uint32_t>(tile + 1);
        for (int b = 0; b < 4; ++b) {
            raw += static_cast<char>((gid >> (8 * b)) & 0xff);
        }
    }
    // compress2 needs room for the worst case and then sets size to the bytes really used. Without
    // the resize below, the unused zero bytes would be encoded too.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    return base64_encode(packed);
}

class XmlOut
{
public:
    std::ostringstream out;
    // One counter for the whole group, as object ids must be unique within the map.
    int nextObjectId = 1;

    void property(const std::string& name, int value, int indent)
    {
        out << std::string(static_cast<std::size_t>(indent), ' ') << "<property name=\"" << name
            << "\" type=\"int\" value=\"" << value << "\"/>\n";
    }
    // Written without a type, which TMX takes as a string, so a list like "0307" keeps its leading
    // zero.
    void property(const std::string& name, const std::string& value, int indent)
    {
        out << std::string(static_cast<std::size_t>(indent), ' ') << "<property name=\"" << name
            << "\" value=\"" << value << "\"/>\n";
    }
    // Leaves the properties element open: the caller adds its properties and then must call
    // closeObject.
    void openObject(const std::string& name, int x, int y, int width, int height)
    {
        out << "  <object id=\"" << nextObjectId++ << "\" name=\"" << name << "\" x=\"" << x << "\" y=\"" << y
            << "\"";
        // A width of 0 marks a point object, which has no size; its caller passes true to
        // closeObject.
        if (width > 0) {
            out << " width=\"" << width << "\" height=\"" << height << "\"";
        }
        out << ">\n   <properties>\n";
    }
    void closeObject(bool point = false)
    {
        out << "   </properties>\n";
        if (point) {
            out << "   <point/>\n";
        }
        out << "  </object>\n";
    }
};

} // namespace

std::string TmxWriter::mapFileName(int theme, int level)
{
    return "map_theme_" + std::to_string(theme) + "_level_" + std::to_string(level) + ".tmx";
}

std::string TmxWriter::write(const MapDesign& map)
{
    const TileArt art(map);
    const MapGrid grid(map);
    const std::vector<CellRect> sites = grid.siteRects();
    const int s = kAuthorCellSize;

    XmlOut x;
    x.out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<map version=\"1.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
          << kGridColumns << "\" height=\"" << kGridRows << "\" tilewidth=\"" << s << "\" tileheight=\"" << s
          << "\" infinite=\"0\">\n";
    // The image is fixed at 640 x 320 with 8 columns and 32 tiles, that is 80 pixels a tile, so
    // kAuthorCellSize has to agree with it. Path tiles end at 16 + 15 = 31, the last of the 32.
    x.out << " <tileset firstgid=\"1\" name=\"tiles_theme_" << map.theme << "\" tilewidth=\"" << s
          << "\" tileheight=\"" << s << "\" tilecount=\"32\" columns=\"8\">\n"
          << "  <image source=\"tiles_theme_" << map.theme << ".png\" width=\"640\" height=\"320\"/>\n"
          << " </tileset>\n";
    // Tile layers and the object group draw on the same counter, so the group gets id 4 with a
    // ground layer and 3 without.
    int layerId = 1;
    auto layer = [&](const char* name, const std::function<int(int)>& tileAt) {
        x.out << " <layer id=\"" << layerId++ << "\" name=\"" << name << "\" width=\"" << kGridColumns
              << "\" height=\"" << kGridRows << "\">\n"
              << "  <data encoding=\"base64\" compression=\"zlib\">" << layerData(tileAt) << "</data>\n"
              << " </layer>\n";
    };
    if (art.hasGround()) {
        layer("ground", [&](int c) { return art.ground(c); });
    }
    layer("path", [&](int c) { return art.path(c); });
    layer("scenery", [&](int c) { return art.scenery(c); });

    x.out << " <objectgroup id=\"" << layerId++ << "\" name=\"path\">\n  <properties>\n";
    x.property("objectNumber", static_cast<int>(map.objects.size()), 3);
    x.property("pathNumber", static_cast<int>(map.paths.size()), 3);
    // Counts the merged rectangles written below, not the sites listed in the design.
    x.property("siteNumber", static_cast<int>(sites.size()), 3);
    x.property("towerNumber", static_cast<int>(map.towers.size()), 3);
    x.out << "  </properties>\n";

    for (std::size_t i = 0; i < map.paths.size(); ++i) {
        const PathDesign& path = map.paths[i];
        std::string pv;
        for (int p : path.points) {
            // Every point goes in, including markers off the grid that walkedCells skips, and pn
            // counts them too: points 12 and 15 give "1215" with pn 2.
            pv += twoDigits(p);
        }
        // A path without points is still written, placed at cell 0, so pathNumber matches the
        // objects that follow.
        const int first = path.points.empty() ? 0 : path.points.front();
        x.openObject("path" + std::to_string(i), (first % kGridColumns) * s + s / 2,
                     (first / kGridColumns) * s + s / 2, 0, 0);
        x.property("direction", leavingDirection(path), 4);
        x.property("pn", static_cast<int>(path.points.size()), 4);
        x.property("pv", pv, 4);
        x.closeObject(true);
    }
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const CellRect& r = sites[i];
        // Sites have no properties, so they bypass openObject but must still take their id from
        // the shared counter.
        x.out << "  <object id=\"" << x.nextObjectId++ << "\" name=\"site" << i << "\" x=\"" << r.column * s
              << "\" y=\"" << r.row * s << "\" width=\"" << r.columns * s << "\" height=\"" << r.rows * s
              << "\"/>\n";
    }
    for (std::size_t i = 0; i < map.objects.size(); ++i) {
        const MapObjectDesign& o = map.objects[i];
        std::string ids;
        for (int id : o.towerIds) {
            ids += twoDigits(id);
        }
        x.openObject("object" + std::to_string(i), o.rect.column * s, o.rect.row * s, o.rect.columns * s,
                     o.rect.rows * s);
        x.property("objectCash", o.cash, 4);
        x.property("objectId", o.picture, 4);
        x.property("objectLife", o.life, 4);
        x.property("towerDrop", o.dropChance, 4);
        x.property("towerId", ids, 4);
        x.property("towerLevel", o.towerLevel, 4);
        // Despite its name, this holds how many ids are in towerId: "0307" goes with 2.
        x.property("towerType", static_cast<int>(o.towerIds.size()), 4);
        x.closeObject();
    }
    for (std::size_t i = 0; i < map.towers.size(); ++i) {
        const PlacedTowerDesign& t = map.towers[i];
        // A point in the middle of the tower's cell.
        x.openObject("tower" + std::to_string(i), (t.cell % kGridColumns) * s + s / 2,
                     (t.cell / kGridColumns) * s + s / 2, 0, 0);
        // A single tower is written as a plain number here, unlike the two-digit list of a map
        // object.
        x.property("towerId", t.towerId, 4);
        x.property("towerLevel", t.level, 4);
        x.closeObject(true);
    }
    x.out << " </objectgroup>\n</map>\n";
    return x.out.str();
}

} // namespace levelgen
