/*
 * Raises the power of neighbouring towers instead of shooting. makeEffect() remembers its cell and
 * adds m_auraKind to the list of each tower around it that takes auras; deleteEffect() walks the
 * same cells and takes it back. The receiving towers do the arithmetic in Tower::checkEffect().
 * createSprite() sets the kind, so it comes before makeEffect().
 */
#include "game/towers/TowerAddAttack.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/platform/JsonValue.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/MapCell.h"
#include "game/services/M3AudioManager.h"
#include "game/services/TowerPictures.h"
#include "game/world/BattleWorld.h"

namespace {

constexpr int kDiceTowerId = 11;

} // namespace

TowerAddAttack* TowerAddAttack::create()
{
    return finishCreate(new TowerAddAttack());
}

bool TowerAddAttack::init()
{
    m_cellKind = kCellKindSpecialTower;
    m_towerId = kTowerId;
    return Tower::init();
}

// Tower::createSprite() is not called, so there is no range circle, no base picture and no
// aura-icon loop.
void TowerAddAttack::createSprite(int kind)
{
    m_auraKind = kind;
    MapCell::createSprite();
    // The pattern has no "%s", so the prefix goes unused: kind 0 gives "TAA_0_0.png".
    m_bodySprite = engine::Sprite::create(TowerPictures::format("TAA_%d_0.png", "", {kind}));
    addChild(m_bodySprite, kZBody);
    m_firstFrame = m_bodySprite->getDisplayFrame();
    // The two frames of its kind, a second each, and its sound after every pair.
    engine::Animation* glow = engine::Animation::create();
    glow->addSpriteFrameWithName(TowerPictures::format("TAA_%d_%d.png", "", {kind, 0}));
    glow->addSpriteFrameWithName(TowerPictures::format("TAA_%d_%d.png", "", {kind, 1}));
    glow->setDelayPerUnit(kGlowFrameSec);
    m_bodySprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Animate::create(glow), engine::CallFunc::create([this] { playTowerEffect(); })})));
}

void TowerAddAttack::playTowerEffect()
{
    M3AudioManager::shareInstance()->playTowerEffect(kTowerId);
}

// The aura never upgrades: it shows and hides the plain cell's hint, not a tower's menu.
void TowerAddAttack::showWhatToDo()
{
    MapCell::showWhatToDo(); // NOLINT(bugprone-parent-virtual-call)
}

void TowerAddAttack::hideWhatToDo()
{
    MapCell::hideWhatToDo(); // NOLINT(bugprone-parent-virtual-call)
}

// An index off the map, an empty cell and an object that is no tower all give null. So does a
// special tower other than the dice one, which keeps aura towers from raising each other.
Tower* TowerAddAttack::auraReceiverAt(int cell)
{
    BattleWorld& world = BattleWorld::current();
    if (cell < 0 || cell >= static_cast<int>(world.mapCells().size())) {
        return nullptr;
    }
    auto* tower = dynamic_cast<Tower*>(world.mapCells()[static_cast<std::size_t>(cell)].get());
    if (!tower) {
        return nullptr;
    }
    const bool upgradable = tower->m_cellKind == kCellKindTower;
    const bool dice = tower->m_cellKind == kCellKindSpecialTower && tower->m_towerId == kDiceTowerId;
    return upgradable || dice ? tower : nullptr;
}

void TowerAddAttack::makeEffect(int cell)
{
    m_auraCell = cell;
    for (int neighbour : neighbourCells(cell)) {
        makeTheTowerEffect(neighbour);
    }
}

// Takes one entry from each neighbour, so a tower between two aura towers keeps the other's bonus.
// A neighbour with no matching entry only has its stats recomputed.
void TowerAddAttack::deleteEffect()
{
    for (int neighbour : neighbourCells(m_auraCell)) {
        removeTheTowerEffect(neighbour);
    }
}

void TowerAddAttack::makeTheTowerEffect(int cell)
{
    if (Tower* tower = auraReceiverAt(cell)) {
        tower->addEffect(m_auraKind);
    }
}

void TowerAddAttack::removeTheTowerEffect(int cell)
{
    if (Tower* tower = auraReceiverAt(cell)) {
        tower->removeEffect(m_auraKind);
    }
}

void TowerAddAttack::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("auraKind", m_auraKind);
    entry.set("auraCell", m_auraCell);
}
