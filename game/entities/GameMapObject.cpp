/*
 * Runs a destructible object that covers a rectangle of map cells. createSprite gives it its
 * rectangle, life and reward, and setTowerDropInfo says which towers it may leave behind. hurt
 * shows the life bar and, at zero life, opens the covered cells, takes the object out of the
 * battle's list, pays the reward and lets the world check whether all is cleared. Being in that
 * list is what counts as still standing.
 */
#include "game/entities/GameMapObject.h"

#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/entities/LifeBar.h"
#include "game/services/M3AudioManager.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleRandom.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr int kDestroyedSound = 9;
constexpr float kLifeBarHeightShare = 0.6f;

// A two-character decimal field: optional sign, then digits up to the first non-digit.
int fieldValue(const std::string& field)
{
    // Reads " 7" as 7, "12" as 12 and "-3" as -3; a field without leading digits gives 0. The
    // casts to unsigned char are needed because isspace and isdigit are undefined for negative
    // char values.
    std::size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    int value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i) {
        value = value * 10 + (field[i] - '0');
    }
    return negative ? -value : value;
}

} // namespace

GameMapObject* GameMapObject::create()
{
    GameMapObject* object = new GameMapObject();
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

bool GameMapObject::init()
{
    if (!ToBeatObject::init()) {
        return false;
    }
    m_targetSprite = nullptr;
    m_targetKind = kTargetKindMapObject;
    m_towerDropIds.clear();
    return true;
}

void GameMapObject::createSprite(float x, float y, float width, float height, int objectId, int cash,
                                 int life)
{
    m_rectX = x;
    m_rectY = y;
    m_rectWidth = width;
    m_rectHeight = height;
    m_cashReward = cash;
    m_maxLife = m_life = static_cast<float>(life);
    m_targetSprite = engine::Sprite::create("object" + std::to_string(objectId) + ".png");
    addChild(m_targetSprite);
    // Comes after the picture is set, because the bar's height is taken from it.
    createLifeBar();
}

void GameMapObject::setTowerDropInfo(int chance, int count, int level, const std::string& ids)
{
    m_towerDropChance = chance;
    m_towerDropCount = count;
    m_towerDropLevel = level;
    m_towerDropIds.clear();
    // Stops at the announced count or at the last full pair of characters. With a count of 3,
    // "071215" gives 7, 12 and 15, while "0712" gives only 7 and 12; a single leftover character
    // is ignored.
    for (int i = 0; i < count && 2 * static_cast<std::size_t>(i) + 2 <= ids.size(); ++i) {
        m_towerDropIds.push_back(fieldValue(ids.substr(2 * static_cast<std::size_t>(i), 2)));
    }
    if (static_cast<int>(m_towerDropIds.size()) < count) {
        ENGINE_LOG_WARNING("map object at (%g, %g): %d tower ids announced, \"%s\" holds %zu", m_rectX,
                           m_rectY, count, ids.c_str(), m_towerDropIds.size());
    }
    // From here on the count is what was really read, not what was announced.
    m_towerDropCount = static_cast<int>(m_towerDropIds.size());
    if (m_towerDropChance > 0 && m_towerDropIds.empty()) {
        // A drop with nothing to draw from would index an empty list: the object drops nothing.
        ENGINE_LOG_WARNING(
            "map object at (%g, %g): tower drop chance %d without tower ids; it drops no tower", m_rectX,
            m_rectY, chance);
        m_towerDropChance = 0;
    }
}

bool GameMapObject::checkIsInObject(float x, float y) const
{
    // All four edges lie outside, unlike a BaseSite, which includes two of its edges.
    return m_rectX < x && x < m_rectX + m_rectWidth && m_rectY < y && y < m_rectY + m_rectHeight;
}

void GameMapObject::createLifeBar()
{
    LifeBar* bar = LifeBar::create();
    bar->createSpirte();
    const float height = m_targetSprite ? m_targetSprite->getTextureRect().size.height : 0;
    // A picture 100 high puts the bar 60 above the object's position. It stays hidden until the
    // first hit shows it.
    bar->setPosition(0, kLifeBarHeightShare * height);
    bar->setVisible(false);
    addChild(bar, 1);
    m_lifeBar = bar;
}

void GameMapObject::hurt(float damage)
{
    BattleWorld& world = BattleWorld::current();
    const bool standing =
        std::any_of(world.mapObjects().begin(), world.mapObjects().end(),
                    [this](const engine::RefPtr<GameMapObject>& o) { return o.get() == this; });
    // A blast can hit an object again in the frame it was destroyed; it is destroyed only once.
    if (!standing) {
        return;
    }
    if (m_lifeBar) {
        m_lifeBar->show();
    }
    ToBeatObject::hurt(damage);
    // Only a life of exactly 0 counts as destroyed.
    if (m_life != 0) {
        return;
    }
    // Leaving the layer and the list below drops the last references; the pool keeps the object
    // until the frame is over.
    retain();
    autorelease();
    addNewCellObjectCell();
    auto& objects = world.mapObjects();
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [this](const engine::RefPtr<GameMapObject>& o) { return o.get() == this; }),
                  objects.end());
    const engine::Vec2 position = getPosition();
    world.createEnemyCloud(position.x, position.y, 0);
    BattleStats::shared().cashEarned(BattleStats::CashSource::objects, m_cashReward);
    world.showGetCash(position.x, position.y, m_cashReward);
    M3AudioManager::shareInstance()->playSound(kDestroyedSound);
    removeAllChildren(true);
    // Both pointed to children that have just been removed, so they are cleared with them.
    m_targetSprite = nullptr;
    m_lifeBar = nullptr;
    removeFromParent(true);
    if (m_isPointShown) {
        world.clearTarget();
    }
    // Comes last, when the object is already out of the list and its cells are open.
    world.checkClearAll();
}

std::vector<int> GameMapObject::coveredCells() const
{
    std::vector<int> cells;
    const float cellWidth = static_cast<float>(BattleWorld::current().grid().cellWidth());
    const float cellHeight = static_cast<float>(BattleWorld::current().grid().cellHeight());
    // The + 1 makes a width of exactly two cells cover two columns, not three.
    const float rows = m_rectHeight / (cellHeight + 1);
    const float columns = m_rectWidth / (cellWidth + 1);
    for (int j = 0; static_cast<float>(j) < rows; ++j) {
        for (int i = 0; static_cast<float>(i) < columns; ++i) {
            const int column = static_cast<int>(m_rectX / cellWidth + static_cast<float>(i));
            const int row = static_cast<int>(m_rectY / cellHeight + static_cast<float>(j));
            // Rows hold 12 cells, and row 0, at the lowest y, starts at cell 84; each row further
            // up starts 12 lower, so row 7 starts at 0. Column 2 of row 1 is 84 - 12 + 2 = 74.
            cells.push_back(84 - 12 * row + column);
        }
    }
    return cells;
}

void GameMapObject::addNewCellObjectCell()
{
    BattleWorld& world = BattleWorld::current();
    for (const int cell : coveredCells()) {
        if (!BattleGrid::isValidCell(cell)) {
            ENGINE_LOG_WARNING("map object at (%g, %g) covers cell %d outside the grid", m_rectX, m_rectY,
                               cell);
            continue;
        }
        bool drops = false;
        // Each valid cell rolls for itself, so one object can leave several towers. A chance of 30
        // drops on rolls 0 to 29, and 100 drops on every roll. Outside 1 to 100 nothing drops and
        // no random number is drawn.
        if (m_towerDropChance > 0 && m_towerDropChance <= 100) {
            drops = battleRandom() % 100u < static_cast<unsigned>(m_towerDropChance);
        }
        if (drops) {
            // A second draw picks the tower; an id listed twice has twice the odds. The list is
            // not empty here, because setTowerDropInfo sets the chance to 0 when it read no ids.
            const int towerId = m_towerDropIds[battleRandom() % static_cast<unsigned>(m_towerDropIds.size())];
            world.dropTowerOnCell(towerId, cell, m_towerDropLevel);
        } else {
            world.insertNewMapCellInMap(cell);
        }
    }
}
