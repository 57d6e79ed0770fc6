/*
 * Builds the field of a battle: the background, then from a tile map the enemy paths, build sites,
 * map objects, one node per grid cell and the towers standing at the start. The map's "path" group
 * is checked as a whole before it is read, and a group that fails is treated as absent, so the
 * loops after the check work on counts and points already in range. Their order matters: sites
 * decide which cells are buildable, and a tower takes over the slot of an existing cell. Later in
 * the battle, a tower dropped by a map object goes through the same creation call or through a
 * factory set in its place.
 */
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/TmxMap.h"
#include "engine/platform/TmxTiledMap.h"
#include "game/battle/BattleScene.h"
#include "game/data/Globals.h"
#include "game/entities/MapCellBlock.h"
#include "game/world/BattleGrid.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// Level maps are authored on a 960 × 640 grid of 80-point cells.
constexpr float kMapWidth = 960.0f;
constexpr float kMapHeight = 640.0f;

float screenScaleX()
{
    // A preset width above 0 wins over the window's. A width of 1920 gives a factor of 2, so map x
    // 80 lands at 160.
    const float width = initScreenWidth > 0 ? initScreenWidth : engine::Director::shared().getWinSize().width;
    return width / kMapWidth;
}

// Worked out apart from the horizontal factor, so a screen of another shape stretches the map.
float screenScaleY()
{
    const float height =
        initScreenHeight > 0 ? initScreenHeight : engine::Director::shared().getWinSize().height;
    return height / kMapHeight;
}

std::string levelFileName(int theme, int level)
{
    return "map_theme_" + std::to_string(theme) + "_level_" + std::to_string(level) + ".tmx";
}

// Two-character decimal fields, as the level file writes cell numbers and tower ids.
int twoDigitField(const std::string& text, std::size_t position)
{
    // A field that would run past the end reads as 0, which is also a number a real field can
    // hold. Callers that need to tell the two apart must check the length themselves, as
    // checkLevelMap does for path points.
    if (position + 2 > text.size()) {
        return 0;
    }
    // In "071523", position 2 gives 15. atoi stops at the first non-digit, so "7x" would read as 7
    // and "ab" as 0.
    return std::atoi(text.substr(position, 2).c_str());
}

// What a level map of this game can hold: a 12 x 8 grid, so at most one site, object or tower per
// cell, and a few dozen paths. Anything past these is a broken file, not a bigger level.
constexpr int kMaxPaths = 32;
constexpr int kMaxPerCell = BattleGrid::kCellCount;
// A path may visit a cell more than once, so it gets twice as many points as there are cells: 192
// on the 12 x 8 grid.
constexpr int kMaxPathPoints = 2 * BattleGrid::kCellCount;

engine::TmxLimits levelMapLimits()
{
    // These bounds go to the map loader itself, ahead of the finer checks below. The object limit
    // comes to 4 * 96 + 32 = 416, above the 320 that checkLevelMap would accept as full counts of
    // sites, objects, towers and paths.
    engine::TmxLimits limits;
    limits.maxSide = 64;
    limits.maxTilesets = 16;
    limits.maxLayers = 16;
    limits.maxTotalTiles = 16 * 64 * 64;
    limits.maxObjectGroups = 16;
    limits.maxObjects = 4 * kMaxPerCell + kMaxPaths;
    return limits;
}

bool countInRange(const engine::TmxObjectGroup& group, const char* field, int high, std::string& error)
{
    const int value = group.intProperty(field);
    // Both ends are allowed. The error text is written only on failure and names the field, its
    // value and the range.
    if (value < 0 || value > high) {
        error = std::string(field) + " " + std::to_string(value) + " is outside 0.." + std::to_string(high);
        return false;
    }
    return true;
}

// Checks every count and path point the battle will read, before anything is built from them.
bool checkLevelMap(const engine::TmxObjectGroup& group, std::string& error)
{
    // The first count out of range stops the chain, so the error speaks of that one alone. The
    // loop below relies on pathNumber having passed here.
    if (!countInRange(group, "pathNumber", kMaxPaths, error) ||
        !countInRange(group, "siteNumber", kMaxPerCell, error) ||
        !countInRange(group, "objectNumber", kMaxPerCell, error) ||
        !countInRange(group, "towerNumber", kMaxPerCell, error)) {
        return false;
    }
    const int pathNumber = group.intProperty("pathNumber");
    for (int i = 0; i < pathNumber; ++i) {
        const std::string name = "path" + std::to_string(i);
        const engine::TmxObject* path = group.objectNamed(name);
        if (!path) {
            continue; // an absent path is empty, as before
        }
        const int pointCount = path->intProperty("pn");
        const std::string points = path->property("pv");
        // Two characters make a point, so an odd last character is dropped. A pv of "001224" holds
        // 3 points: a pn of 4 is refused, and a pn of 2 leaves the last point unread.
        const int available = static_cast<int>(std::min<std::size_t>(points.size() / 2, kMaxPathPoints));
        if (pointCount < 0 || pointCount > available) {
            error = name + " pn " + std::to_string(pointCount) + " is outside 0.." +
                    std::to_string(available) + " (the points its pv holds)";
            return false;
        }
        for (int j = 0; j < pointCount; ++j) {
            const std::size_t at = 2 * static_cast<std::size_t>(j);
            const std::string field = points.substr(at, 2);
            const int cell = twoDigitField(points, at);
            const bool digits = std::isdigit(static_cast<unsigned char>(field[0])) &&
                                std::isdigit(static_cast<unsigned char>(field[1]));
            // The digits are tested apart from the number because twoDigitField would turn "ab"
            // into cell 0, a value that looks like real data. The flip marker is let through
            // although it is not a valid cell.
            if (!digits || (!BattleGrid::isValidCell(cell) && cell != BattleGrid::kFlipMarkerCell)) {
                error = name;
                error += " pv point " + std::to_string(j) + " \"";
                error += field + "\" is not a cell of the grid";
                return false;
            }
        }
    }
    return true;
}

} // namespace

void BattleScene::createMap()
{
    const std::string stem = "theme_" + std::to_string(battleTheme) + "_bg";
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(stem + ".plist");
    engine::Sprite* background = engine::Sprite::create(stem + ".png");
    const engine::Size& size = background->getContentSize();
    // A picture without a size would mean dividing by zero, so it keeps its own scale.
    if (size.width > 0 && size.height > 0) {
        background->setScale(m_winSize.width / size.width, m_winSize.height / size.height);
    }
    // Anchoring at the middle of the lower edge makes the position below put the picture's bottom
    // on y 0, centred across the screen.
    background->setAnchorPoint(engine::Vec2(0.5f, 0));
    background->setPosition(m_winSize.width / 2, 0);
    addChild(background, kZBackground);
}

void BattleScene::loadMapData()
{
    const float scaleX = screenScaleX();
    const float scaleY = screenScaleY();
    const std::string fileName = levelFileName(battleTheme, battleLevel);
    engine::TmxTiledMap* mapNode = engine::TmxTiledMap::create(fileName, levelMapLimits());
    const engine::TmxObjectGroup* group = mapNode ? mapNode->getObjectGroup("path") : nullptr;
    if (mapNode) {
        mapNode->setScale(scaleX, scaleY);
        addChild(mapNode, kZMap);
        if (!group) {
            ENGINE_LOG_ERROR("level map %s has no object group \"path\"", fileName.c_str());
        }
    }
    std::string mapError;
    if (group && !checkLevelMap(*group, mapError)) {
        // A rejected map gives an empty battle the player can leave, never a half-read one.
        ENGINE_LOG_ERROR("level map %s is broken: %s; the battle has no paths, sites, objects or towers",
                         fileName.c_str(), mapError.c_str());
        // The map node has already been added, so its tiles stay on screen; only the data read
        // from the group is dropped.
        group = nullptr;
    }
    // Static because the lambda below returns a reference, which has to outlive the call. A
    // missing object is then read like one that has no properties.
    static const engine::TmxObject kNoObject;
    auto objectNamed = [group](const std::string& name) -> const engine::TmxObject& {
        const engine::TmxObject* object = group ? group->objectNamed(name) : nullptr;
        return object ? *object : kNoObject;
    };
    // Without a group all four counts are 0 and their loops do nothing. The cell loop still runs,
    // and with no sites it makes nothing but MapCellBlock nodes, so m_mapCells is filled either
    // way.
    const int pathNumber = group ? group->intProperty("pathNumber") : 0;
    const int siteNumber = group ? group->intProperty("siteNumber") : 0;
    const int objectNumber = group ? group->intProperty("objectNumber") : 0;
    const int towerNumber = group ? group->intProperty("towerNumber") : 0;

    for (int i = 0; i < pathNumber; ++i) {
        const engine::TmxObject& path = objectNamed("path" + std::to_string(i));
        // Pushed even for an absent path, as is its empty point list below, so index i means the
        // same path in m_pathDirections and m_paths.
        m_pathDirections.push_back(path.intProperty("direction"));
        const int pointCount = path.intProperty("pn");
        const std::string points = path.property("pv");
        std::vector<engine::Vec2> list;
        for (int j = 0; j < pointCount; ++j) {
            const int cell = twoDigitField(points, 2 * static_cast<std::size_t>(j));
            list.push_back(grid().pathPoint(cell));
            // The last point of a path is where it leads. Each path with points overwrites
            // baseCell, so the last such path decides.
            if (j == pointCount - 1) {
                baseCell = cell;
            }
        }
        m_paths.push_back(std::move(list));
    }

    for (int j = 0; j < siteNumber; ++j) {
        const engine::TmxObject& site = objectNamed("site" + std::to_string(j));
        m_sites.emplace_back(BaseSite::create(static_cast<float>(site.intProperty("x")) * scaleX,
                                              static_cast<float>(site.intProperty("y")) * scaleY,
                                              static_cast<float>(site.intProperty("width")) * scaleX,
                                              static_cast<float>(site.intProperty("height")) * scaleY));
    }

    for (int k = 0; k < objectNumber; ++k) {
        const engine::TmxObject& data = objectNamed("object" + std::to_string(k));
        const float x = static_cast<float>(data.intProperty("x")) * scaleX;
        const float y = static_cast<float>(data.intProperty("y")) * scaleY;
        const float width = static_cast<float>(data.intProperty("width")) * scaleX;
        const float height = static_cast<float>(data.intProperty("height")) * scaleY;
        GameMapObject* object = GameMapObject::create();
        object->createSprite(x, y, width, height, data.intProperty("objectId"),
                             data.intProperty("objectCash"), data.intProperty("objectLife"));
        // The map gives a corner and a size, while the node sits at its middle: x 160 with width
        // 80 gives 200.
        object->setPosition(x + width / 2, y + height / 2);
        object->setTowerDropInfo(data.intProperty("towerDrop"), data.intProperty("towerType"),
                                 data.intProperty("towerLevel"), data.property("towerId"));
        // Subtracting y gives objects lower on the screen a higher order, so they are drawn in
        // front of those above them.
        addChild(object, static_cast<int>(static_cast<float>(kZMapObjectBase) - object->getPositionY()));
        m_mapObjects.emplace_back(object);
    }

    // Cells are appended in number order, so m_mapCells[c] is cell c. The tower code indexes the
    // list on that basis.
    for (int c = 0; c < BattleGrid::kCellCount; ++c) {
        const engine::Vec2 centre = grid().cellMiddle(c);
        const float centreX = centre.x;
        const float centreY = centre.y;
        bool buildable = false;
        for (const engine::RefPtr<BaseSite>& site : m_sites) {
            // Only the cell's middle is tested: a site that covers just an edge of a cell does not
            // make it buildable.
            if (site->checkIsInSite(centreX, centreY)) {
                buildable = true;
                break;
            }
        }
        MapCell* cell = nullptr;
        if (buildable) {
            cell = MapCell::create();
            cell->createSprite();
        } else {
            cell = MapCellBlock::create();
        }
        cell->setPosition(grid().cellCentre(c));
        addChild(cell, static_cast<int>(static_cast<float>(kZCellBase) - cell->getPositionY()));
        m_mapCells.emplace_back(cell);
    }

    for (int m = 0; m < towerNumber; ++m) {
        const engine::TmxObject& tower = objectNamed("tower" + std::to_string(m));
        const float x = static_cast<float>(tower.intProperty("x")) * scaleX;
        const float y = static_cast<float>(tower.intProperty("y")) * scaleY;
        const int cell = grid().cellAtPoint(x, y);
        // Tower positions are not covered by checkLevelMap, so they are tested here. One bad tower
        // is skipped and the others are still built.
        if (!BattleGrid::isValidCell(cell)) {
            ENGINE_LOG_ERROR("level map %s: tower%d at (%g, %g) lies outside the grid", fileName.c_str(), m,
                             x, y);
            continue;
        }
        createTowerById(tower.intProperty("towerId"), cell, tower.intProperty("towerLevel"));
    }
}

void BattleScene::insertNewMapCellInMap(int cell)
{
    // The list is checked as well as the grid, because m_mapCells has no slots until loadMapData
    // has filled it.
    if (!BattleGrid::isValidCell(cell) || cell >= static_cast<int>(m_mapCells.size())) {
        ENGINE_LOG_ERROR("no map cell %d to free", cell);
        return;
    }
    MapCell* free = MapCell::create();
    free->createSprite();
    free->setPosition(grid().cellCentre(cell));
    m_mapCells[static_cast<std::size_t>(cell)] = free;
    addChild(free, 0);
}

bool BattleScene::dropTowerOnCell(int towerId, int cell, int level)
{
    // A factory that is set replaces createTowerById entirely. Either way, false means that no
    // tower took the cell.
    const bool placed =
        m_towerDropFactory ? m_towerDropFactory(towerId, cell, level) : createTowerById(towerId, cell, level);
    if (!placed) {
        // An id the factory refuses must not leave the cell blocked under a vanished object.
        ENGINE_LOG_WARNING(
            "map object dropped tower id %d on cell %d, which cannot be built; the cell is freed", towerId,
            cell);
        insertNewMapCellInMap(cell);
    }
    return placed;
}
