/*
 * Turns taps into battle actions. A tap goes from onTouchEnded to mapTapAt, which checks that
 * input is allowed, asks the session to admit it and converts it to the scene's coordinates. With
 * m_selectedCell at -1 the tap marks a target or opens a menu on a cell; otherwise it answers the
 * open menu, so building, upgrading or selling takes two taps. m_selectedCell and m_towerSelecter
 * are set together when a menu opens and cleared together when it is answered.
 */
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSession.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/services/M3AudioManager.h"
#include "game/towers/Tower.h"
#include "game/towers/TowerAddAttack.h"
#include "game/towers/TowerPiggy.h"
#include "game/towers/TowerSelecter.h"
#include "game/world/BattleGrid.h"
#include "game/world/BattleStats.h"

namespace {

constexpr int kTouchPriority = 1;
constexpr int kTargetSound = 12;
constexpr int kSellSound = 8;
// Taps at the right edge still fall in the last column.
constexpr float kRightmostTapX = 790.0f;

} // namespace

void BattleScene::registerWithTouchDispatcher()
{
    // After the engine's menus (−128): the HUD and panel buttons answer first.
    engine::Director::shared().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

// Takes the touch wherever it lands; what it means is decided in onTouchEnded, at the point where
// the finger lifts.
bool BattleScene::onTouchBegan(const engine::Touch& /*touch*/)
{
    return true;
}

namespace {

/// The focus-mark handling of a tapped target: a marked one is unmarked, another one marked.
void toggleFocus(BattleScene* battle, ToBeatObject* target)
{
    // clearTarget drops the scene's reference, so this one keeps the target valid until the
    // function returns.
    engine::RefPtr<ToBeatObject> held(target);
    if (target->m_isPointShown) {
        target->removePoint();
        battle->clearTarget();
        return;
    }
    // setShootTarget has already removed the mark from the previous target, so just the new one
    // needs showing.
    if (battle->setShootTarget(target)) {
        target->showPoint();
    }
}

} // namespace

// Puts a new free cell into the same slot and at the same position, so cell numbers stay valid for
// the rest of the map.
void BattleScene::replaceTowerByFreeCell(int cell)
{
    // The slot is overwritten below; this reference keeps the old tower alive until the method
    // returns.
    engine::RefPtr<MapCell> tower = m_mapCells[static_cast<std::size_t>(cell)];
    MapCell* free = MapCell::create();
    free->createSprite();
    free->setPosition(tower->getPosition());
    tower->removeFromParent(true);
    m_mapCells[static_cast<std::size_t>(cell)] = free;
    addChild(free, 0);
}

// The first hit wins and ends the search, so one tap never both marks a target and opens a menu.
// Both loops walk copies of the lists, which keeps them valid if marking a target changes the
// originals.
void BattleScene::openMenuOrMark(const engine::Vec2& point)
{
    // Enemies first, then map objects, then the cell. A dead enemy's fading body is no target.
    for (const engine::RefPtr<Enemy>& enemy : std::vector<engine::RefPtr<Enemy>>(m_enemies)) {
        if (enemy && !enemy->m_isDead && enemy->getSpriteRect().containsPoint(point)) {
            toggleFocus(this, enemy.get());
            return;
        }
    }
    for (const engine::RefPtr<GameMapObject>& object :
         std::vector<engine::RefPtr<GameMapObject>>(m_mapObjects)) {
        if (object && object->checkIsInObject(point.x, point.y)) {
            toggleFocus(this, object.get());
            return;
        }
    }
    const int cell = grid().cellAtPoint(point.x, point.y);
    // The cell number must pass the grid's own check and also lie within m_mapCells before it is
    // used as an index.
    if (!BattleGrid::isValidCell(cell) || cell >= static_cast<int>(m_mapCells.size())) {
        return;
    }
    engine::RefPtr<MapCell> target = m_mapCells[static_cast<std::size_t>(cell)];
    target->showWhatToDo();
    auto* tower = dynamic_cast<Tower*>(target.get());
    TowerSelecter* menu = nullptr;
    switch (target->m_cellKind) {
    case MapCell::kCellKindFree:
        menu = TowerSelecter::create();
        menu->createSpriteNullCell(cell);
        break;
    case MapCell::kCellKindTower:
        if (tower) {
            menu = TowerSelecter::create();
            menu->createSpriteByTower(cell, tower);
        }
        break;
    case MapCell::kCellKindSpecialTower:
        if (tower) {
            menu = TowerSelecter::create();
            menu->createSpriteBySpicialTower(cell, tower);
        }
        break;
    default:
        break;
    }
    // Cells of other kinds, and tower cells whose object is not a Tower, open no menu.
    // m_selectedCell then stays -1 and the next tap starts afresh.
    if (!menu) {
        return;
    }
    // From here on the next tap is treated as the menu's answer, so the cell and the menu have to
    // be set together.
    m_selectedCell = cell;
    m_towerSelecter = menu;
    menu->setPosition(target->getPosition());
    addChild(menu, BattleScene::kZTowerSelecter);
}

// Whatever the tap hits, it is used up by the menu and closes it. A tap beside the menu therefore
// marks no target and opens no other menu.
void BattleScene::answerOpenMenu(const engine::Vec2& point)
{
    // The selection is cleared before anything else happens, so no early return can leave the
    // scene waiting for an answer to a menu that is gone.
    const int cell = m_selectedCell;
    m_selectedCell = -1;
    // Keeps the menu usable after m_towerSelecter is cleared and after it is taken off the scene.
    engine::RefPtr<TowerSelecter> menu(m_towerSelecter);
    m_towerSelecter = nullptr;
    if (!BattleGrid::isValidCell(cell) || cell >= static_cast<int>(m_mapCells.size()) || !menu) {
        if (menu) {
            menu->removeFromParent(true);
        }
        return;
    }
    engine::RefPtr<MapCell> target = m_mapCells[static_cast<std::size_t>(cell)];
    target->hideWhatToDo();
    // The same object as target, seen as a Tower; null when the cell is not one. The reference
    // keeps a sold tower readable after its slot is refilled.
    engine::RefPtr<Tower> tower(dynamic_cast<Tower*>(target.get()));

    // The menu answers first, then goes whatever it answered.
    int answer = 0;
    switch (target->m_cellKind) {
    case MapCell::kCellKindFree:
        answer = menu->towerSelecterTouchNullCell(point);
        break;
    case MapCell::kCellKindTower:
        answer = menu->towerSelecterTouchTower(point);
        break;
    case MapCell::kCellKindSpecialTower:
        answer = menu->towerSelecterTouchSpicial(point);
        break;
    default:
        break;
    }
    menu->removeFromParent(true);

    switch (target->m_cellKind) {
    case MapCell::kCellKindFree:
        // Cash is taken only once the tower stands, so a failed build costs nothing. The slot is
        // read again for the statistics because target still refers to the cell from before the
        // build.
        if (createTowerById(answer, cell, 0)) {
            BattleStats::shared().towerSpent(
                dynamic_cast<Tower*>(m_mapCells[static_cast<std::size_t>(cell)].get()),
                TowerCatalogue::buildPrice(answer));
            currentCash -= static_cast<float>(TowerCatalogue::buildPrice(answer));
            updateCashInfo();
        }
        break;
    case MapCell::kCellKindTower:
        if (!tower) {
            break;
        }
        if (answer == TowerSelecter::kPickUpgrade) {
            // The upgrade's cost is measured as the drop in cash across towerUpdate, not looked
            // up: going from 500 to 320 records 180. Nothing is subtracted here, since towerUpdate
            // changes currentCash itself.
            const float cashBefore = currentCash;
            tower->towerUpdate();
            BattleStats::shared().towerSpent(tower.get(), static_cast<int>(cashBefore - currentCash));
        } else if (answer == TowerSelecter::kPickSell) {
            M3AudioManager::shareInstance()->playSound(kSellSound);
            tower->sell();
            BattleStats::shared().towerSold(tower.get(), tower->getSellPrice(),
                                            dynamic_cast<TowerPiggy*>(tower.get()) != nullptr);
            currentCash += static_cast<float>(tower->getSellPrice());
            updateCashInfo();
            replaceTowerByFreeCell(cell);
        }
        break;
    case MapCell::kCellKindSpecialTower:
        // Special towers have no upgrade branch: any answer but a sale is ignored, and the tower's
        // id must also be a special one.
        if (tower && answer == TowerSelecter::kPickSell &&
            TowerCatalogue::isSpecialTowerId(tower->m_towerId)) {
            BattleStats::shared().towerSold(tower.get(), tower->getSellPrice(), false);
            currentCash += static_cast<float>(tower->getSellPrice());
            updateCashInfo();
            tower->sell();
            // An aura tower has its effect removed while it still occupies its slot, before the
            // free cell replaces it.
            if (auto* aura = dynamic_cast<TowerAddAttack*>(tower.get())) {
                aura->deleteEffect();
            }
            replaceTowerByFreeCell(cell);
        }
        break;
    default:
        break;
    }
}

void BattleScene::onTouchEnded(const engine::Touch& touch)
{
    mapTapAt(touch.getLocation());
}

// Shared entry for live touches and for "tap" lines of the journal, so both pass the same checks.
void BattleScene::mapTapAt(const engine::Vec2& location)
{
    // Taps made while input is off or before the battle data exists are dropped without reaching
    // the session.
    if (!battleInputEnabled || !m_hasBattleData) {
        return;
    }
    // The text holds the location as it came in, before conversion and clamping. applyJournalInput
    // hands the same two numbers back to this method, so they must not be converted twice.
    if (!BattleSession::shared().admit("tap " + JournalRecord::formatNumber(location.x) + " " +
                                       JournalRecord::formatNumber(location.y))) {
        return;
    }
    engine::Vec2 point = convertToNodeSpace(location);
    if (point.x >= kRightmostTapX) {
        point.x = kRightmostTapX;
    }
    if (m_selectedCell == -1) {
        openMenuOrMark(point);
    } else {
        answerOpenMenu(point);
    }
}

// Allows one target at a time: a different one loses its mark before the new one is stored.
// Returns false, with nothing changed, if the target is already the current one. The caller draws
// the new mark.
bool BattleScene::setShootTarget(ToBeatObject* target)
{
    if (m_shootTarget) {
        if (m_shootTarget.get() == target) {
            return false;
        }
        m_shootTarget->removePoint();
        clearTarget();
    }
    m_shootTarget = target;
    M3AudioManager::shareInstance()->playSound(kTargetSound);
    return true;
}

// Drops just the reference. The mark on the target is separate and has to be removed with
// removePoint.
void BattleScene::clearTarget()
{
    m_shootTarget = nullptr;
}
