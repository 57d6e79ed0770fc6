#pragma once

#include "game/entities/ToBeatObject.h"

#include <string>
#include <vector>

/// A destructible object standing on the map over one or more cells. Destroyed, it pays its
/// cash and frees the cells under it, sometimes with a ready-built tower on them.
class GameMapObject : public ToBeatObject
{
public:
    static GameMapObject* create();
    bool init() override;

    /// Rectangle in screen points (left, bottom, size), picture "object%d.png", cash and life.
    void createSprite(float x, float y, float width, float height, int objectId, int cash, int life);
    /// Drop chance in percent per covered cell, the number of ids, their level and the ids as
    /// two-digit decimal fields ("0310" is 3 and 10). A positive chance without ids is rejected
    /// (logged, no drops).
    void setTowerDropInfo(int chance, int count, int level, const std::string& ids);
    /// Strictly inside the rectangle (edges are outside).
    bool checkIsInObject(float x, float y) const;

    /// The bar is hidden until the object is hit.
    void createLifeBar() override;
    void hurt(float damage) override;
    /// Frees every covered cell, or puts a dropped tower on it.
    void addNewCellObjectCell();
    /// Cell numbers under the rectangle, rows from the bottom up, columns left to right.
    std::vector<int> coveredCells() const;

    float m_rectX = 0;
    float m_rectY = 0;
    float m_rectWidth = 0;
    float m_rectHeight = 0;
    int m_cashReward = 0;
    int m_towerDropChance = 0;
    int m_towerDropCount = 0;
    int m_towerDropLevel = 0;
    std::vector<int> m_towerDropIds;

protected:
    GameMapObject() = default;
};
