#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/world/BattleGrid.h"

#include <vector>

namespace engine {
class Node;
}
class Enemy;
class GameMapObject;
class MapCell;
class ToBeatObject;

/// What entities, towers and bullets may ask of the battle they fight in: its lists, the focus
/// target, its layer, its cash and the events they report back. The battle scene implements it;
/// code below the battle sees only this, never the scene.
///
/// Before any battle exists the world is an empty one: no lists, no target, nothing happens.
class BattleWorld
{
public:
    virtual ~BattleWorld() = default;

    /// The battle being fought, made on first use by the provider the battle layer installs;
    /// the empty world when none is installed. Kept once found: a bullet asks several times a
    /// frame.
    static BattleWorld& current() { return s_found ? *s_found : find(); }
    /// How current() finds the battle; the battle layer installs it when it is linked in.
    using Provider = BattleWorld* (*)();
    static bool setProvider(Provider provider);

private:
    /// Asks the provider (and keeps what it gives), or gives the empty world.
    static BattleWorld& find();
    static inline BattleWorld* s_found = nullptr;

public:
    /// The grid of this battle: cell sizes are set when a battle starts.
    BattleGrid& grid() { return m_grid; }
    const BattleGrid& grid() const { return m_grid; }

    /// True while a battle's lists exist.
    virtual bool hasBattleData() const = 0;
    /// Map cells by cell number (towers included), enemies in spawn order, objects still standing.
    virtual std::vector<engine::RefPtr<MapCell>>& mapCells() = 0;
    virtual std::vector<engine::RefPtr<Enemy>>& enemies() = 0;
    virtual std::vector<engine::RefPtr<GameMapObject>>& mapObjects() = 0;
    /// The roads in the layer's space and the one new enemies take.
    virtual const std::vector<std::vector<engine::Vec2>>& paths() const = 0;
    virtual int pathIndex() const = 0;
    /// The target the player marked; towers attack it first. Null when there is none.
    virtual ToBeatObject* focusTarget() const = 0;
    virtual void clearTarget() = 0;
    /// The design size of the battle layer.
    virtual engine::Size layerSize() const = 0;
    /// Adds a bullet, beam or effect to the battle layer.
    virtual void addToLayer(engine::Node* node, int zOrder) = 0;
    /// The cash changed: the HUD shows it.
    virtual void updateCashInfo() = 0;

    // What entities report when they die, escape or fall.
    virtual void removeEnemy(Enemy* enemy) = 0;
    virtual void checkLoadNextWave() = 0;
    virtual void checkFishCrash(bool isBoss) = 0;
    virtual void checkClearAll() = 0;
    virtual void createEnemyCloud(float x, float y, int kind) = 0;
    virtual void showGetCash(float x, float y, int amount) = 0;
    virtual void checkEnemyDropDiamond(const engine::Vec2& point) = 0;
    /// A destroyed map object leaves a tower (true when one was placed) or a free cell.
    virtual bool dropTowerOnCell(int towerId, int cell, int level) = 0;
    virtual void insertNewMapCellInMap(int cell) = 0;

private:
    BattleGrid m_grid;
};
