#pragma once

#include "game/world/BattleWorld.h"

/// The world before any battle exists: empty lists, no target, and events that change nothing.
class EmptyBattleWorld : public BattleWorld
{
public:
    bool hasBattleData() const override { return false; }
    std::vector<engine::RefPtr<MapCell>>& mapCells() override { return emptyList<MapCell>(); }
    std::vector<engine::RefPtr<Enemy>>& enemies() override { return emptyList<Enemy>(); }
    std::vector<engine::RefPtr<GameMapObject>>& mapObjects() override { return emptyList<GameMapObject>(); }
    const std::vector<std::vector<engine::Vec2>>& paths() const override { return m_paths; }
    int pathIndex() const override { return 0; }
    ToBeatObject* focusTarget() const override { return nullptr; }
    void clearTarget() override {}
    engine::Size layerSize() const override { return {}; }
    void addToLayer(engine::Node* node, int zOrder) override;
    void updateCashInfo() override {}
    void removeEnemy(Enemy* /*enemy*/) override {}
    void checkLoadNextWave() override {}
    void checkFishCrash(bool /*isBoss*/) override {}
    void checkClearAll() override {}
    void createEnemyCloud(float /*x*/, float /*y*/, int /*kind*/) override {}
    void showGetCash(float /*x*/, float /*y*/, int /*amount*/) override {}
    void checkEnemyDropDiamond(const engine::Vec2& /*point*/) override {}
    bool dropTowerOnCell(int /*towerId*/, int /*cell*/, int /*level*/) override { return false; }
    void insertNewMapCellInMap(int /*cell*/) override {}

private:
    // Kept for the whole run and never destroyed, so this layer needs no entity's definition.
    template <typename T> static std::vector<engine::RefPtr<T>>& emptyList()
    {
        static auto* list = new std::vector<engine::RefPtr<T>>();
        return *list;
    }

    std::vector<std::vector<engine::Vec2>> m_paths;
};
