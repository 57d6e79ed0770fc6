#pragma once

#include "game/entities/Enemy.h"
#include "game/projectiles/Bullet.h"
#include "game/towers/Tower.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleWorld.h"
#include "tests/game/battle/BattleFixture.h"

#include <string>
#include <vector>

// A headless battle on the "range" level of tests/fixtures/families: one straight path along the
// fourth row, every cell buildable, one map object in the top-left corner and no enemy of its
// own for 9999 s. The tests put enemies where they need them and towers on the cells they name.
class FamilyFixture : public BattleFixture
{
protected:
    /// Opens the battle on the fixture level and waits out the countdown.
    void startRange()
    {
        saveDataByKeyValue(kSaveKeySoundOn, 1);
        openBattle(fixtureDirectory("families", "range"), 0, 0, 0);
        ASSERT_TRUE(finishCountDown());
    }

    /// Sets the store trait level of a tower type, as the store would.
    static void setStoreLevel(int towerId, int level) { saveDataByKeyValue(400 + towerId, level); }

    /// The first point of the level's path.
    engine::Vec2 pathStart() { return battle()->paths().at(0).at(0); }

    /// An enemy of `kind` standing (almost: 1 point a second) at `position`, or walking the path
    /// from its start at `speed` when `position` is not given. It joins the battle's enemy list
    /// as a spawned one would.
    Enemy* addEnemy(const engine::Vec2& position, float life = 1000, int speed = 1, int kind = 1)
    {
        BattleScene* b = battle();
        Enemy* enemy = Enemy::create();
        enemy->createEnemy(kind, static_cast<int>(life), speed, 10);
        enemy->m_startX = pathStart().x;
        enemy->m_startY = pathStart().y;
        enemy->setPosition(position);
        b->waves().pathIndex = 0;
        enemy->runInRoad();
        b->addChild(enemy, static_cast<int>(10000.0f - position.y));
        b->enemies().emplace_back(enemy);
        return enemy;
    }
    Enemy* addWalkingEnemy(int speed, float life = 1000, int kind = 1)
    {
        return addEnemy(pathStart(), life, speed, kind);
    }

    /// Builds tower `id` at `level` on `cell` through the factory; null when nothing was placed.
    template <typename T = Tower> T* build(int id, int cell, int level = 0)
    {
        if (!battle()->createTowerById(id, cell, level)) {
            return nullptr;
        }
        return dynamic_cast<T*>(battle()->mapCells().at(static_cast<std::size_t>(cell)).get());
    }

    /// The centre of cell `cell` in the battle layer.
    static engine::Vec2 cellCentre(int cell) { return BattleWorld::current().grid().cellCentre(cell); }

    /// The projectiles of class T on the battle layer.
    template <typename T> std::vector<T*> bulletsOf()
    {
        std::vector<T*> found;
        for (engine::Node* child : battle()->getChildren()) {
            if (auto* bullet = dynamic_cast<T*>(child)) {
                found.push_back(bullet);
            }
        }
        return found;
    }

    /// Sets a configured bullet off from `position` as a tower would.
    void launch(Bullet* bullet, const engine::Vec2& position)
    {
        bullet->setPosition(position);
        battle()->addChild(bullet, 9000);
        bullet->runToTarget();
        bullet->scheduleUpdate();
    }

    /// How many sound effects whose file name contains `part` were played.
    int playedCount(const std::string& part) const
    {
        int count = 0;
        for (const auto& call : m_audio.calls()) {
            if (call.what == "playEffect" && call.path.find(part) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
};
