#pragma once

#include <string>
#include <vector>

// The in-memory form of a level design: what a designer writes in a ".map" file and in its three
// ".waves" files, with the file line of every entry so that messages can point at it.

namespace levelgen {

constexpr int kGridColumns = 12;
constexpr int kGridRows = 8;
constexpr int kCellCount = kGridColumns * kGridRows;
// Not a cell: in a path it tells a walking enemy to mirror its picture there.
constexpr int kFlipMarker = 99;
// Maps are authored on a 960 x 640 grid of 80-pixel cells.
constexpr int kAuthorCellSize = 80;
constexpr int kDifficultyCount = 3;

enum class Direction
{
    up = 0,
    left = 1,
    down = 2,
    right = 3
};

struct SourceLine
{
    std::string file;
    int line = 0;
};

/// A rectangle of whole cells: its top-left cell's column and row (row 0 at the top) and its size.
struct CellRect
{
    int column = 0;
    int row = 0;
    int columns = 1;
    int rows = 1;

    bool onGrid() const
    {
        return column >= 0 && row >= 0 && columns >= 1 && rows >= 1 && column + columns <= kGridColumns &&
               row + rows <= kGridRows;
    }
    bool contains(int cell) const
    {
        const int c = cell % kGridColumns;
        const int r = cell / kGridColumns;
        return cell >= 0 && cell < kCellCount && c >= column && c < column + columns && r >= row &&
               r < row + rows;
    }
    /// The covered cells that lie on the grid, row by row from the top.
    std::vector<int> cells() const
    {
        std::vector<int> out;
        for (int r = row; r < row + rows; ++r) {
            for (int c = column; c < column + columns; ++c) {
                if (r >= 0 && r < kGridRows && c >= 0 && c < kGridColumns) {
                    out.push_back(r * kGridColumns + c);
                }
            }
        }
        return out;
    }
};

struct PathDesign
{
    SourceLine where;
    int direction = -1;      // 0 up, 1 left, 2 down, 3 right; -1 when the design leaves it to the first step
    std::vector<int> points; // cell numbers and flip markers, as written
};

struct SiteDesign
{
    SourceLine where;
    CellRect rect;
};

struct MapObjectDesign
{
    SourceLine where;
    CellRect rect;
    int picture = 0;
    int cash = 0;
    int life = 0;
    int dropChance = 0; // percent per covered cell
    int towerLevel = 0;
    std::vector<int> towerIds;
};

struct PlacedTowerDesign
{
    SourceLine where;
    int cell = 0;
    int towerId = 0;
    int level = 0;
};

/// Tile art chosen by hand: one tile id on a list of cells.
struct TileChoice
{
    SourceLine where;
    int tile = 0;
    std::vector<int> cells;
};

struct MapDesign
{
    std::string file;
    int theme = 0;
    int level = 0;
    std::string title;
    std::vector<PathDesign> paths;
    std::vector<SiteDesign> sites;
    std::vector<MapObjectDesign> objects;
    std::vector<PlacedTowerDesign> towers;
    bool hasGround = true;
    int groundTile = 0;
    std::vector<TileChoice> groundChoices;
    std::vector<int> groundSprinkle; // variants scattered over the plain ground
    std::vector<TileChoice> sceneryChoices;
    std::vector<int> scenerySprinkle; // props scattered over the bare ground
};

/// One field of a wave record as written (a number or a symbolic name) and its value.
struct WaveField
{
    std::string text;
    int value = 0;
};

enum class RecordRole
{
    wholeWave,
    opensWave,
    continuesWave
};

struct WaveRecordDesign
{
    SourceLine where;
    RecordRole role = RecordRole::wholeWave;
    WaveField count, kind, life, speed, interval, delay, path, cash;
};

struct WaveDesign
{
    std::string file;
    int difficulty = 0;
    std::vector<WaveRecordDesign> records;
};

/// A level: its map and its waves for easy, normal and hard (a missing file leaves `file` empty).
struct LevelDesign
{
    MapDesign map;
    WaveDesign waves[kDifficultyCount];
};

} // namespace levelgen
