#include "tools/levelgen/DesignParser.h"
#include "tools/levelgen/MapGrid.h"
#include "tools/levelgen/TileArt.h"
#include "tools/levelgen/TmxWriter.h"

#include <gtest/gtest.h>

using namespace levelgen;

namespace {

MapDesign parse(const std::string& text)
{
    Diagnostics d;
    MapDesign map = DesignParser::parseMap(text, "t.map", 0, 0, d);
    EXPECT_TRUE(d.empty()) << d.text();
    return map;
}

} // namespace

TEST(MapOutput, PathTilesFollowTheConnections)
{
    // From the left edge along row 3, up column 5 to row 1, then right: ends at cell 21.
    const TileArt art(parse("path right 36 41 17 21\n"));
    struct Case
    {
        int cell, tile;
    };
    // North 1, east 2, south 4, west 8; tile = 16 + mask.
    const Case cases[] = {
        {36, 16 + 2 + 8}, // first cell on the border: the road comes in from beyond the edge
        {38, 16 + 2 + 8}, // straight east-west
        {41, 16 + 1 + 8}, // bend from the west turning north
        {29, 16 + 1 + 4}, // straight north-south
        {17, 16 + 2 + 4}, // bend from the south turning east
        {21, 16 + 8},     // the end: one connection
        {40 + 12, -1},    // no road
    };
    for (const Case& c : cases) {
        EXPECT_EQ(art.path(c.cell), c.tile) << "cell " << c.cell;
    }
}

TEST(MapOutput, FlipMarkersDoNotBreakTheRoad)
{
    const std::vector<int> cells = MapGrid::walkedCells(parse("path right 36 38 99 40\n").paths[0]);
    EXPECT_EQ(cells, (std::vector<int>{36, 37, 38, 39, 40}));
}

TEST(MapOutput, BuildableCellsMergeIntoRectangles)
{
    const MapGrid grid(parse("path right 36 41\nbuild 0-3 12-15 24 25\n"));
    const std::vector<CellRect> rects = grid.siteRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].column, 0);
    EXPECT_EQ(rects[0].columns, 4);
    EXPECT_EQ(rects[0].rows, 2);
    EXPECT_EQ(rects[1].row, 2);
    EXPECT_EQ(rects[1].columns, 2);
}

TEST(MapOutput, ObjectsAndTowersUseTheTopDownRectangleConvention)
{
    // A 2x1 object whose top-left cell is 73 (row 6, column 1) and a tower in the bottom-right cell.
    const std::string tmx = TmxWriter::write(parse(
        "path right 36 41\nbuild 95\nobject 73 2x1 picture 5 cash 80 life 300\ntower 95 id 2 level 0\n"));
    EXPECT_NE(tmx.find("name=\"object0\" x=\"80\" y=\"480\" width=\"160\" height=\"80\""), std::string::npos)
        << tmx;
    // The tower point is the middle of cell 95: (920, 40) seen from the bottom of the 640-pixel map.
    EXPECT_NE(tmx.find("name=\"tower0\" x=\"920\" y=\"600\""), std::string::npos) << tmx;
    EXPECT_NE(tmx.find("name=\"pv\" value=\"3641\""), std::string::npos);
    EXPECT_NE(tmx.find("name=\"direction\" type=\"int\" value=\"3\""), std::string::npos);
    EXPECT_NE(tmx.find("<image source=\"tiles_theme_0.png\" width=\"640\" height=\"320\"/>"),
              std::string::npos);
}

TEST(MapOutput, SameDesignSameBytes)
{
    const char* text =
        "path up 90 54 58\nbuild 55-57 66-69\nground 0\nground sprinkle 1 2 3\nscenery sprinkle 8 9\n";
    EXPECT_EQ(TmxWriter::write(parse(text)), TmxWriter::write(parse(text)));
}
