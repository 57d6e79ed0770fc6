/*
 * Builds map texts in memory, parses them and checks the resulting layers, tile sets and objects,
 * or the reason given when a text is refused. The helpers at the top encode one list of tile
 * numbers as bytes, compressed data and base64, so that different spellings of a layer can be
 * compared with the same expected values. Further tests cover size limits, deep nesting and names
 * that point out of the asset folders. The last ones apply the same naming rule to file lookup,
 * where search paths and the lists of broken and missing names are shared state that has to be put
 * back.
 */
#include "engine/platform/TmxMap.h"

#include "engine/core/BrokenAssets.h"
#include "engine/core/MissingAssets.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Turns each three bytes into one 24-bit number and writes it as four 6-bit characters. The bytes
// 1, 0, 0 give 0x010000, whose 6-bit parts 0, 16, 0, 0 come out as "AQAA".
std::string base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero here, and the last two characters become '=' instead. A
        // single leftover byte 1 therefore gives "AQ==".
        const std::uint32_t chunk = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// Writes each number as four bytes, lowest first, whatever the byte order of the machine. 17
// becomes 17, 0, 0, 0.
std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& gids)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t gid : gids) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes, bool gzip)
{
    // The zeroed stream leaves the allocator fields null, which makes zlib use its own allocation
    // functions.
    z_stream stream{};
    // Window bits of 15 produce a zlib wrapper; adding 16 asks for a gzip header and trailer
    // around the same kind of data.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized for the worst case up front, so one deflate call with Z_FINISH can write
    // everything. It is cut to the bytes really produced afterwards.
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A 3 × 2 map of 80-pixel tiles: 240 × 160 pixels.
std::string mapWith(const std::string& layers, const std::string& groups = {})
{
    // The image of 640 × 320 holds 8 columns and 4 rows of 80-pixel tiles, which matches the 32
    // tiles declared. With firstgid 1 the valid tile numbers are 1 to 32.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" orientation="orthogonal" renderorder="right-down" width="3" height="2"
     tilewidth="80" tileheight="80" infinite="0">
 <tileset firstgid="1" name="tiles" tilewidth="80" tileheight="80" tilecount="32" columns="8">
  <image source="tiles_theme_0.png" width="640" height="320"/>
 </tileset>
)" + layers +
           groups + "</map>\n";
}

// Six cells for the 3 × 2 map, row by row: 1, 2, 3 on top, then 17, an empty cell and tile 32
// mirrored. With the flip bit the last value is 2147483680, the number written out in the XML and
// CSV cases.
const std::vector<std::uint32_t> kGids = {1, 2, 3, 17, 0, 32 | TmxTileLayer::kFlipHorizontal};

// The same six cells are written in five ways and must read back identically. In the XML form the
// tile without a gid attribute stands for the empty cell, 0.
TEST(TmxMapTest, ReadsTileLayersInEveryEncoding)
{
    const std::vector<std::uint8_t> raw = littleEndian(kGids);
    struct Case
    {
        const char* label;
        std::string data;
    } cases[] = {
        {"xml", "<data><tile gid=\"1\"/><tile gid=\"2\"/><tile gid=\"3\"/><tile gid=\"17\"/><tile/>"
                "<tile gid=\"2147483680\"/></data>"},
        {"csv", "<data encoding=\"csv\">\n1,2,3,\n17,0,2147483680\n</data>"},
        {"base64", "<data encoding=\"base64\">\n   " + base64(raw) + "\n  </data>"},
        {"base64 zlib",
         "<data encoding=\"base64\" compression=\"zlib\">" + base64(compress(raw, false)) + "</data>"},
        {"base64 gzip",
         "<data encoding=\"base64\" compression=\"gzip\">" + base64(compress(raw, true)) + "</data>"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto map = TmxMap::parse(
            mapWith("<layer id=\"1\" name=\"ground\" width=\"3\" height=\"2\">" + c.data + "</layer>\n"), {},
            &error);
        ASSERT_TRUE(map) << c.label << ": " << error;
        const TmxTileLayer* layer = map->layerNamed("ground");
        ASSERT_NE(layer, nullptr) << c.label;
        // The stored values keep the flip bit, whereas gidAt strips it: cell (2, 1) is index 1 × 3
        // + 2 = 5 and reads as plain 32.
        EXPECT_EQ(layer->gids, kGids) << c.label;
        EXPECT_EQ(layer->gidAt(2, 1), 32u) << c.label;
        EXPECT_EQ(layer->gidAt(1, 0), 2u) << c.label;
        // Column 3 is outside the map and must read as empty. Unchecked index arithmetic would
        // wrap to the next row and return 17.
        EXPECT_EQ(layer->gidAt(3, 0), 0u) << c.label;
    }
}

TEST(TmxMapTest, ReadsMapAndTilesetGeometry)
{
    const auto map =
        TmxMap::parse(mapWith("<layer name=\"path\" width=\"3\" height=\"2\"><data encoding=\"csv\">"
                              "0,0,0,0,0,0</data></layer>"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width(), 3);
    EXPECT_EQ(map->height(), 2);
    EXPECT_EQ(map->tileWidth(), 80);
    EXPECT_EQ(map->tileHeight(), 80);
    ASSERT_EQ(map->tilesets().size(), 1u);
    const TmxTileset& tiles = map->tilesets()[0];
    EXPECT_EQ(tiles.image, "tiles_theme_0.png");
    EXPECT_EQ(tiles.columns, 8);
    EXPECT_EQ(tiles.tileCount, 32);
    // The result must be the map's own tile set, hence the comparison of addresses. Tile numbers 1
    // to 32 belong to it; 33 is one past the end and 0 means no tile.
    EXPECT_EQ(map->tilesetForGid(32), &tiles);
    EXPECT_EQ(map->tilesetForGid(33), nullptr);
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
    EXPECT_EQ(map->layerNamed("scenery"), nullptr);
}

// TMX files measure y downwards from the top, so the expected y is the map height minus the file's
// y, and minus the object's height unless it is a tile object.
TEST(TmxMapTest, ObjectsMeasureYFromTheMapBottomToTheirBottomEdge)
{
    const std::string group = R"(<objectgroup name="path">
  <properties>
   <property name="pathNumber" type="int" value="1"/>
   <property name="siteNumber" value="2"/>
   <property name="label" value="west gate"/>
  </properties>
  <object id="1" name="site0" x="80" y="0" width="160" height="80"/>
  <object id="2" name="path0" x="0" y="0">
   <properties>
    <property name="pv" value="0012"/>
    <property name="pn" type="int" value="2"/>
    <property name="direction" type="int" value="3"/>
   </properties>
  </object>
  <object id="3" name="object0" x="40.5" y="100" width="60" height="40">
   <properties><property name="towerId" value="07"/><property name="y" value="999"/></properties>
  </object>
  <object id="4" name="tower0" gid="5" x="160" y="160" width="80" height="80"/>
 </objectgroup>
)";
    std::string error;
    const auto map = TmxMap::parse(
        mapWith(
            "<layer name=\"g\" width=\"3\" height=\"2\"><data encoding=\"csv\">1,1,1,1,1,1</data></layer>",
            group),
        {}, &error);
    ASSERT_TRUE(map) << error;
    const TmxObjectGroup* path = map->objectGroupNamed("path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->intProperty("pathNumber"), 1);
    // This property has no type attribute and still reads as a number. A property that is absent,
    // or whose text is not a number, gives 0.
    EXPECT_EQ(path->intProperty("siteNumber"), 2);
    EXPECT_EQ(path->intProperty("objectNumber"), 0);
    EXPECT_EQ(path->property("label"), "west gate");
    EXPECT_EQ(path->intProperty("label"), 0);

    // Map height 2 × 80 = 160 pixels.
    struct Expected
    {
        const char* name;
        float x, y, width, height;
    } cases[] = {
        {"site0", 80, 80, 160, 80},     // the top row: 160 − 0 − 80
        {"path0", 0, 160, 0, 0},        // a point object at the top edge
        {"object0", 40.5f, 20, 60, 40}, // 160 − 100 − 40
        {"tower0", 160, 0, 80, 80},     // tile objects are anchored at their bottom edge: 160 − 160
    };
    for (const Expected& e : cases) {
        const TmxObject* object = path->objectNamed(e.name);
        ASSERT_NE(object, nullptr) << e.name;
        EXPECT_FLOAT_EQ(object->x, e.x) << e.name;
        EXPECT_FLOAT_EQ(object->y, e.y) << e.name;
        EXPECT_FLOAT_EQ(object->width, e.width) << e.name;
        EXPECT_FLOAT_EQ(object->height, e.height) << e.name;
    }
    const TmxObject* path0 = path->objectNamed("path0");
    // The text form keeps its leading zeros, which a conversion to a number would drop.
    EXPECT_EQ(path0->property("pv"), "0012");
    EXPECT_EQ(path0->intProperty("pn"), 2);
    EXPECT_EQ(path0->intProperty("direction"), 3);
    EXPECT_EQ(path0->intProperty("missing"), 0);
    EXPECT_EQ(path0->property("missing"), "");
    const TmxObject* object0 = path->objectNamed("object0");
    EXPECT_EQ(object0->property("towerId"), "07");
    // The geometry wins over a custom property of the same name; integers truncate.
    EXPECT_EQ(object0->intProperty("y"), 20);
    EXPECT_EQ(object0->intProperty("x"), 40);
    // No property element declares this one; the object's own name attribute answers.
    EXPECT_EQ(object0->property("name"), "object0");
    EXPECT_EQ(path->objectNamed("object1"), nullptr);
}

// Each text must fail to parse and leave a non-empty reason. The layer cases cover too few cells,
// a cell that is no number, valid base64 that holds no zlib stream, an unsupported compression,
// characters outside the base64 alphabet and an unknown encoding.
TEST(TmxMapTest, BrokenMapsAreRejectedWithAReason)
{
    const std::string layerStart = "<layer name=\"g\" width=\"3\" height=\"2\">";
    const std::string cases[] = {
        "",
        "<notamap/>",
        "<map width=\"0\" height=\"2\" tilewidth=\"80\" tileheight=\"80\"/>",
        mapWith(layerStart + "<data encoding=\"csv\">1,2,3</data></layer>"),
        mapWith(layerStart + "<data encoding=\"csv\">1,x,3,4,5,6</data></layer>"),
        mapWith(layerStart + "<data encoding=\"base64\" compression=\"zlib\">AAAA</data></layer>"),
        mapWith(layerStart + "<data encoding=\"base64\" compression=\"zstd\">AAAA</data></layer>"),
        mapWith(layerStart + "<data encoding=\"base64\">!!!!</data></layer>"),
        mapWith(layerStart + "<data encoding=\"hex\">00</data></layer>"),
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(TmxMap::parse(text, {}, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// A bare map element around any body. The size argument replaces both attributes, so a caller has
// to give width and height together.
std::string mapOf(const std::string& body, const std::string& size = "width=\"3\" height=\"2\"")
{
    return "<map " + size + " tilewidth=\"80\" tileheight=\"80\">" + body + "</map>";
}

// The extra attributes land in the tileset tag itself, so a case can add or omit columns,
// tilecount, spacing and margin.
std::string tilesetWith(const std::string& attributes, const std::string& image = "tiles.png")
{
    return "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"80\" tileheight=\"80\" " + attributes +
           "><image source=\"" + image + "\" width=\"640\" height=\"320\"/></tileset>";
}

TEST(TmxMapTest, NumbersPastTheLimitsRejectTheMapNamingTheField)
{
    std::string manyLayers;
    // One layer more than the 64 allowed, each as small as possible so that no other limit is
    // reached first.
    for (int i = 0; i < 65; ++i) {
        manyLayers += "<layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"csv\">0</data></layer>";
    }
    // Five layers of 256 x 256 tiles: each is allowed, together they are too many sprites.
    std::string empty256;
    for (int i = 0; i < 256 * 256; ++i) {
        empty256 += "0,";
    }
    std::string bigLayers;
    // One layer has 65536 tiles, so four reach exactly 262144 and the fifth goes over.
    for (int i = 0; i < 5; ++i) {
        bigLayers += "<layer name=\"b\" width=\"256\" height=\"256\"><data encoding=\"csv\">" + empty256 +
                     "</data></layer>";
    }
    std::string manyObjects = "<objectgroup name=\"path\">";
    // One object more than the 4096 allowed.
    for (int i = 0; i < 4097; ++i) {
        manyObjects += "<object name=\"o\" x=\"1\" y=\"1\"/>";
    }
    manyObjects += "</objectgroup>";
    struct Case
    {
        std::string text;
        // Text that must occur in the error, so a map refused for some other reason fails the
        // test.
        const char* field;
    } cases[] = {
        // Negative spacing and no column count once divided by zero.
        {mapOf(tilesetWith("spacing=\"-80\"")), "spacing \"-80\""},
        {mapOf(tilesetWith("margin=\"-1\"")), "margin"},
        {mapOf(tilesetWith("columns=\"2000000000\"")), "columns"},
        {mapOf(tilesetWith("tilecount=\"-5\" columns=\"2\"")), "tilecount"},
        {mapOf("<tileset firstgid=\"536870900\" name=\"t\" tilewidth=\"80\" tileheight=\"80\" "
               "tilecount=\"32\" columns=\"8\"><image source=\"t.png\"/></tileset>"),
         "firstgid 536870900 leaves no room"},
        {mapOf("<tileset firstgid=\"-3\" name=\"t\" tilewidth=\"80\" tileheight=\"80\" columns=\"8\" "
               "tilecount=\"8\"><image source=\"t.png\"/></tileset>"),
         "firstgid"},
        {mapOf("<tileset firstgid=\"1\" name=\"t\" tilewidth=\"99999\" tileheight=\"80\" columns=\"8\" "
               "tilecount=\"8\"><image source=\"t.png\"/></tileset>"),
         "tilewidth"},
        {mapOf("", "width=\"100000\" height=\"2\""), "map width"},
        {mapOf("", "width=\"3\" height=\"-2\""), "map height"},
        // Two layers of 2^31 tiles each once took gigabytes before the data was checked.
        {mapOf("<layer name=\"g\" width=\"65536\" height=\"32768\"><data/></layer>"), "layer \"g\" width"},
        {mapOf(manyLayers), "more than 64 tile layers"},
        {mapOf("<layer name=\"g\" width=\"1\" height=\"1\"><data><tile/><tile/></data></layer>"),
         "more than 1 tiles"},
        {mapOf("<layer name=\"g\" width=\"1\" height=\"1\"><data encoding=\"csv\">1,2</data></layer>"),
         "more than 1 tiles"},
        {mapOf(bigLayers), "more than 262144 tiles in all layers"},
        {mapOf(manyObjects), "more than 4096 objects"},
        {mapOf("<tileset firstgid=\"1\" source=\"../../etc/x.tsx\"/>"), "leaves the asset folders"},
        {mapOf("<tileset firstgid=\"1\" source=\"/etc/passwd\"/>"), "leaves the asset folders"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Some of these texts are hundreds of kilobytes long, so a failure prints just the
        // beginning.
        EXPECT_FALSE(TmxMap::parse(c.text, {}, &error)) << c.text.substr(0, 200);
        EXPECT_NE(error.find(c.field), std::string::npos) << c.field << " / " << error;
    }
    // Tighter limits, as a game gives for its own levels.
    TmxLimits level;
    // Just the side limit is changed. The bound is inclusive: 65 is refused and 64 is accepted.
    level.maxSide = 64;
    std::string error;
    EXPECT_FALSE(TmxMap::parse(mapOf("", "width=\"65\" height=\"2\""), {}, &error, level));
    EXPECT_NE(error.find("outside 1..64"), std::string::npos) << error;
    EXPECT_TRUE(TmxMap::parse(mapOf("", "width=\"64\" height=\"64\""), {}, &error, level)) << error;
}

TEST(TmxMapTest, DeeplyNestedElementsAreReadWithoutRecursion)
{
    // The XML reader is not recursive and the map reader looks only a fixed depth down.
    std::string deep;
    // All opening tags come before the closing ones, so the elements nest 200000 deep instead of
    // standing side by side. A reader using a stack frame per level could run out of stack.
    for (int i = 0; i < 200000; ++i) {
        deep += "<g>";
    }
    for (int i = 0; i < 200000; ++i) {
        deep += "</g>";
    }
    std::string error;
    const std::optional<TmxMap> map =
        TmxMap::parse(mapOf("<objectgroup name=\"path\">" + deep + "</objectgroup>"), {}, &error);
    ASSERT_TRUE(map) << error;
    // The group itself is still found, and the unknown elements inside it add no objects.
    EXPECT_TRUE(map->objectGroupNamed("path")->objects.empty());
}

// Unlike an outside tile set source, an outside image does not reject the map: the tile set stays
// and its image name is empty.
TEST(TmxMapTest, TilesetImagesOutsideTheAssetFoldersAreLeftOut)
{
    for (const char* image : {"../secret.png", "/etc/passwd", "a/../../b.png"}) {
        std::string error;
        const std::optional<TmxMap> map =
            TmxMap::parse(mapOf(tilesetWith("columns=\"8\" tilecount=\"32\"", image)), "maps", &error);
        ASSERT_TRUE(map) << image << ": " << error;
        EXPECT_EQ(map->tilesets()[0].image, "") << image;
    }
    // Two dots within a file name are no step upwards, so this image is kept and gets the given
    // folder "maps" in front.
    const std::optional<TmxMap> inside =
        TmxMap::parse(mapOf(tilesetWith("columns=\"8\" tilecount=\"32\"", "tiles/a..b.png")), "maps");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->tilesets()[0].image, "maps/tiles/a..b.png");
}

// The rule looks at the parts of the name, not at where it ends up: "a/../b.png" would stay inside
// the folder and is refused all the same, while "./a.png" passes.
TEST(FileUtilsTest, OnlyRelativeNamesWithoutDotDotAreConfined)
{
    const struct
    {
        const char* name;
        bool confined;
    } cases[] = {
        {"a.png", true}, {"sheets/a.png", true}, {"a..b.png", true},        {"./a.png", true},
        {"", false},     {"/etc/passwd", false}, {"../a.png", false},       {"a/../b.png", false},
        {"a/..", false}, {"..", false},          {"sheets/../../x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileUtils::isConfinedName(c.name), c.confined) << c.name;
    }
}

TEST(FileUtilsTest, NamesLeavingTheSearchPathAreRefusedEvenWhenTheFileExists)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "file_utils_confined";
    fs::create_directories(root / "assets");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(root / "outside.txt") << "secret";
    std::ofstream(root / "assets" / "inside.txt") << "fine";
    // The file lookup is one shared object, so its search paths are saved here and restored below
    // for the tests that follow.
    const std::vector<std::string> previous = FileUtils::shared().searchPaths();
    FileUtils::shared().setSearchPaths({(root / "assets").string()});
    // Both lists start empty so that the checks below see just the names this test causes.
    MissingAssets::clear();
    BrokenAssets::clear();
    EXPECT_EQ(FileUtils::shared().readText("inside.txt"), "fine");
    // Both names lead to a file that exists, one by climbing and one by absolute path. An empty
    // result therefore comes from the refusal, not from a failed search.
    for (const std::string& name : {std::string("../outside.txt"), (root / "outside.txt").string()}) {
        EXPECT_EQ(FileUtils::shared().fullPathFor(name), "") << name;
        EXPECT_EQ(FileUtils::shared().readText(name), "") << name;
        EXPECT_TRUE(BrokenAssets::contains(name)) << name;
    }
    // Refused names are recorded as broken and must not appear as missing too.
    EXPECT_TRUE(MissingAssets::names().empty());
    FileUtils::shared().setSearchPaths(previous);
    BrokenAssets::clear();
    fs::remove_all(root);
}

} // namespace
} // namespace engine
