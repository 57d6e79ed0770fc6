/*
 * Puts towers on grid cells by numeric id and reports the towers and bullets now in the battle. A
 * new tower gets its picture and the auras around it, replaces the old node in both the scene and
 * m_mapCells, and then starts its attack in a way that depends on its id. The refusals come before
 * the first change, so a false result leaves the cell as it was. Because towers and plain cells
 * share m_mapCells, the dump picks towers out by their type.
 */
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/battle/BattleScene.h"
#include "game/projectiles/Bullet.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerAddAttack.h"
#include "game/towers/TowerArrow.h"
#include "game/towers/TowerBall.h"
#include "game/towers/TowerBigBall.h"
#include "game/towers/TowerBottle.h"
#include "game/towers/TowerDice.h"
#include "game/towers/TowerEvil.h"
#include "game/towers/TowerHip.h"
#include "game/towers/TowerIceStar.h"
#include "game/towers/TowerLantern.h"
#include "game/towers/TowerLz.h"
#include "game/towers/TowerMortar.h"
#include "game/towers/TowerMushRoom.h"
#include "game/towers/TowerPiggy.h"
#include "game/towers/TowerRoket.h"
#include "game/towers/TowerSelecter.h"
#include "game/towers/TowerShit.h"
#include "game/towers/TowerSnipe.h"
#include "game/towers/TowerStar.h"
#include "game/towers/TowerUfo.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleStats.h"

namespace {

constexpr int kPlaceSound = 5;

/// A new tower of the catalogue's class for `id`, or null for an id outside 1..19.
Tower* createTowerOfId(int id)
{
    switch (id) {
    case 1:
        return TowerBottle::create();
    case 2:
        return TowerShit::create();
    case 3:
        return TowerSnipe::create();
    case 4:
        return TowerLz::create();
    case 5:
        return TowerAddAttack::create();
    case 6:
        return TowerArrow::create();
    case 7:
        return TowerIceStar::create();
    case 8:
        return TowerBall::create();
    case 9:
        return TowerPiggy::create();
    case 10:
        return TowerStar::create();
    case 11:
        return TowerDice::create();
    case 12:
        return TowerUfo::create();
    case 13:
        return TowerRoket::create();
    case 14:
        return TowerMushRoom::create();
    case 15:
        return TowerMortar::create();
    case 16:
        return TowerHip::create();
    case 17:
        return TowerLantern::create();
    case 18:
        return TowerBigBall::create();
    case 19:
        return TowerEvil::create();
    default:
        return nullptr;
    }
}

} // namespace

bool BattleScene::createTowerById(int id, int cell, int level)
{
    // The slot test matters before the map is loaded, when m_mapCells is still empty and a valid
    // cell number would index past its end.
    if (!m_hasBattleData || !BattleGrid::isValidCell(cell) || cell >= static_cast<int>(m_mapCells.size())) {
        return false;
    }
    // Owned from the start, so the tower stays alive through the setup until m_mapCells and the
    // scene hold it.
    engine::RefPtr<Tower> tower(createTowerOfId(id));
    if (!tower) {
        return false;
    }
    const auto index = static_cast<std::size_t>(cell);
    // A second reference keeps the old cell alive while its position is read and it is taken out
    // of the scene.
    engine::RefPtr<MapCell> old = m_mapCells[index];

    // Pictures first; towers collect the auras around them before they take the cell.
    switch (id) {
    // Id 5 draws itself by aura kind, not by tower id. Like id 9 it does not collect the auras
    // around it.
    case 5:
        tower->createSprite(TowerAddAttack::kPowerAura);
        break;
    case 9:
        tower->createSprite();
        break;
    case 11:
    case 12:
        tower->createSprite();
        tower->checkAroundEffectTower(cell);
        break;
    default:
        tower->createSprite(id);
        tower->checkAroundEffectTower(cell);
        break;
    }

    // The tower stands exactly where the old node stood; an empty slot falls back to the grid's
    // own centre for that cell.
    tower->setPosition(old ? old->getPosition() : grid().cellCentre(cell));
    if (old) {
        old->removeFromParent(true);
    }
    // Stored before makeEffect and the attack start below, so code that looks the cell up from
    // there on finds the new tower.
    m_mapCells[index] = tower;
    BattleStats::shared().towerBuilt(tower.get(), id, cell, 0);
    // Lower towers are drawn in front.
    addChild(tower.get(), static_cast<int>(static_cast<float>(kZCellBase) - tower->getPositionY()));

    switch (id) {
    case 5:
        // The cast holds because createTowerOfId makes a TowerAddAttack for id 5 and for no other
        // id.
        static_cast<TowerAddAttack*>(tower.get())->makeEffect(cell);
        break;
    case 9:
        break;
    // These ids start attacking without initTowerLevel or the upgrade timer. The level argument is
    // used in the default branch alone, so it has no effect for ids 5, 9, 11, 12 and 19.
    case 11:
    case 19:
        tower->checkAttackStart();
        break;
    case 12:
        tower->checkAttackStart();
        tower->fullLevelAction();
        break;
    default: {
        // The level is set first, so the attack starts with that level already in place.
        tower->initTowerLevel(level);
        tower->checkAttackStart();
        // The timer belongs to the tower, so a plain pointer is enough. An owning one would let
        // the tower's own timer keep it alive.
        Tower* raw = tower.get();
        tower->schedule(
            Tower::kCheckUpdateAbleKey, [raw](float) { raw->checkUpdateAble(); }, Tower::kUpgradeCheckSec);
        break;
    }
    }
    M3AudioManager::shareInstance()->playSound(kPlaceSound);
    return true;
}

engine::JsonValue BattleScene::dumpTowers() const
{
    engine::JsonValue towers = engine::JsonValue::array();
    for (std::size_t cell = 0; cell < m_mapCells.size(); ++cell) {
        // A plain cell and an empty slot both give null here and are skipped, so the list holds
        // towers only, in rising cell order.
        auto* tower = dynamic_cast<Tower*>(m_mapCells[cell].get());
        if (!tower) {
            continue;
        }
        engine::JsonValue entry = engine::JsonValue::object();
        entry.set("cell", static_cast<int>(cell));
        entry.set("id", tower->m_towerId);
        entry.set("cellKind", tower->m_cellKind);
        entry.set("level", tower->m_towerLevel);
        entry.set("power", tower->m_attackPower);
        entry.set("interval", tower->m_attackSpeed);
        entry.set("range", tower->m_attackRange);
        engine::JsonValue auras = engine::JsonValue::array();
        for (int kind : tower->m_effectList) {
            auras.push(kind);
        }
        entry.set("auras", std::move(auras));
        // A tower that has no mark reports false, the same as one whose mark is hidden.
        entry.set("upgradeMark", tower->m_upgradeMark && tower->m_upgradeMark->isVisible());
        entry.set("sellPrice", tower->getSellPrice());
        tower->dumpFamily(entry);
        towers.push(std::move(entry));
    }
    return towers;
}

int BattleScene::countBullets() const
{
    int count = 0;
    // Looks at the scene's direct children; a bullet placed under another node would not be
    // counted.
    for (const engine::Node* child : getChildren()) {
        if (dynamic_cast<const Bullet*>(child)) {
            ++count;
        }
    }
    return count;
}
