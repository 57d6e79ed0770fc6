/*
 * Runs the common life of a tower: its stats, pictures, target search, shots, upgrades and auras.
 * Timers drive it: checkAttack picks a target and hands it to attackLogic, toFire plays the fire
 * frames, and createBullet sends the bullet off when they end. Stats are recomputed from
 * TowerCatalogue by m_towerId and m_towerLevel, so both must be right before a stat is asked for,
 * and checkEffect puts the aura bonus on top. A new m_attackSpeed counts only once the search is
 * scheduled again. The aura icons run a loop of their own, in which listenEffect and
 * playEffectCallBack restart each other.
 */
#include "game/towers/Tower.h"

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/FadeIn.h"
#include "engine/core/FadeOut.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/data/Globals.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/entities/MapCell.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/Bullet.h"
#include "game/projectiles/EnemyHitGrid.h"
#include "game/services/KeptNames.h"
#include "game/services/M3AudioManager.h"
#include "game/services/TowerPictures.h"
#include "game/towers/TowerAddAttack.h"
#include "game/world/BattleStats.h"
#include "game/world/BattleWorld.h"

#include <cstdio>

namespace {

constexpr int kUpgradeSound = 6;
constexpr float kUpgradeMarkFrameSec = 0.4f;
constexpr int kUpgradeMarkFrames = 3;
constexpr float kAuraFadeSec = 0.75f;
constexpr float kAuraShowSec = 0.25f;
constexpr int kPowerAuraKind = 0;

} // namespace

const char* const Tower::kCheckAttackKey = "checkAttack";
const char* const Tower::kCheckUpdateAbleKey = "checkUpdateAble";
const char* const Tower::kPlayEffectKey = "playEffectCallBack";

bool Tower::init()
{
    // MapCell::init marks the cell free; the class set its kind before calling us.
    const int cellKind = m_cellKind;
    if (!MapCell::init()) {
        return false;
    }
    m_cellKind = cellKind;
    m_rangeSprite = nullptr;
    m_bodySprite = nullptr;
    // The level has to be 0 before the three stat calls below, since they look their values up by
    // level.
    m_towerLevel = 0;
    m_firstFrame = nullptr;
    m_upgradeMark = nullptr;
    getTowerAttackPower();
    getTowerAttackRange();
    getTowerAttackSpeed();
    m_effectList.clear();
    return true;
}

void Tower::showWhatToDo()
{
    MapCell::showWhatToDo();
    if (m_rangeSprite) {
        // This comes to range / 100 * 1.25: a range of 100 gives scale 1.25, a range of 200 gives
        // 2.5.
        m_rangeSprite->setScale(((m_attackRange - 100.0f) / 100.0f + 1.0f) * 1.25f);
        m_rangeSprite->setVisible(true);
    }
}

void Tower::hideWhatToDo()
{
    MapCell::hideWhatToDo();
    if (m_rangeSprite) {
        m_rangeSprite->setVisible(false);
    }
}

void Tower::createSprite(int id)
{
    MapCell::createSprite();
    m_towerId = id;
    m_rangeSprite = engine::Sprite::create("range.png");
    m_rangeSprite->setVisible(false);
    addChild(m_rangeSprite, kZRange);
    const std::string idle = pictureName("%s_0_0.png");
    m_bodySprite = engine::Sprite::create(idle);
    addChild(m_bodySprite, kZBody);
    m_firstFrame = m_bodySprite->getDisplayFrame();
    m_baseSprite = engine::Sprite::create(pictureName("%s_base_0.png"));
    addChild(m_baseSprite, kZBase);
    listenEffect();
}

float Tower::distanceTo(const ToBeatObject* target) const
{
    return getPosition().distance(target->getMinBeatPointByPoint(getPosition()));
}

// A focus target that is out of range, not running or of a kind this type ignores does not end the
// search; the enemies are tried next. Types that search no target get a null at each tick and
// decide for themselves in attackLogic.
void Tower::checkAttack(float /*dtSec*/)
{
    if (TowerCatalogue::searchesNoTarget(m_towerId)) {
        attackLogic(nullptr);
        return;
    }
    BattleWorld& world = BattleWorld::current();
    // Held by a RefPtr so that the target outlives attackLogic even if the world lets go of it
    // meanwhile.
    engine::RefPtr<ToBeatObject> focus = world.focusTarget();
    if (focus && focus->isRunning()) {
        const bool enemiesOnly = TowerCatalogue::focusesEnemiesOnly(m_towerId);
        if ((!enemiesOnly || focus->m_targetKind == ToBeatObject::kTargetKindEnemy) &&
            distanceTo(focus.get()) <= m_attackRange) {
            attackLogic(focus.get());
            return;
        }
    }
    if (!world.hasBattleData()) {
        return;
    }
    engine::RefPtr<ToBeatObject> found;
    const std::vector<engine::RefPtr<Enemy>>& enemies = world.enemies();
    const auto inRange = [this](const Enemy* enemy) {
        return enemy && !enemy->m_isDead && distanceTo(enemy) <= m_attackRange;
    };
    // Only the enemies near enough to be in range are asked, still in spawn order.
    if (const std::vector<std::uint32_t>* near =
            EnemyHitGrid::shared().mayBeWithin(enemies, getPosition(), m_attackRange)) {
        // A null list means the grid gives no answer, and all enemies are scanned instead; an
        // empty list is an answer and finds nothing. The indices are only candidates, so each is
        // still measured by inRange.
        for (std::uint32_t index : *near) {
            if (inRange(enemies[index].get())) {
                found = enemies[index].get();
                break;
            }
        }
    } else {
        for (const engine::RefPtr<Enemy>& enemy : enemies) {
            if (inRange(enemy.get())) {
                found = enemy.get();
                break;
            }
        }
    }
    attackLogic(found && found->isRunning() ? found.get() : nullptr);
}

void Tower::attackLogic(ToBeatObject* /*target*/) {}

void Tower::usualAttackLogic(ToBeatObject* target)
{
    fireOrStop(target);
    if (!target) {
        // Stopping leaves the body on whichever fire frame was showing, so the idle one is put
        // back.
        setFirstFrame();
    }
}

void Tower::fireOrStop(ToBeatObject* target)
{
    if (target) {
        toFire(target, target->getTargetMiddlePosition());
        return;
    }
    stopFiring();
}

// The bullet call-back is the last step of the body's own sequence, so stopping the body also
// cancels a shot whose frames are still playing: no bullet leaves.
void Tower::stopFiring()
{
    stopAllActions();
    if (m_bodySprite) {
        m_bodySprite->stopAllActions();
    }
}

void Tower::showLevelFrame(int level)
{
    if (!m_bodySprite) {
        return;
    }
    m_bodySprite->setDisplayFrameWithName(pictureName("%s_%d_0.png", {level}));
    m_firstFrame = m_bodySprite->getDisplayFrame();
}

// Only levels 0 to 2 go up and pay; at level 3 the call just plays the sound, stops the body and
// restarts the search.
void Tower::towerUpdate()
{
    M3AudioManager::shareInstance()->playSound(kUpgradeSound);
    if (m_bodySprite) {
        m_bodySprite->stopAllActions();
    }
    if (m_towerLevel <= 2) {
        ++m_towerLevel;
        getTowerAttackPower();
        getTowerAttackRange();
        getTowerAttackSpeed();
        showLevelFrame(m_towerLevel);
        // The level is already raised here, so this is the price getUpdatePrice() quoted: going
        // from 1 to 2 it quoted level 1 + 1, and level 2 is charged.
        currentCash -= static_cast<float>(TowerCatalogue::upgradePrice(m_towerId, m_towerLevel));
        BattleWorld::current().updateCashInfo();
        if (m_towerLevel == TowerCatalogue::kFullLevel) {
            fullLevelAction();
        }
        checkEffect();
    }
    restartCheckAttack();
}

// Unlike towerUpdate() it leaves the search timer alone; start the search after it, or restart it,
// for the new interval to count.
void Tower::initTowerLevel(int level)
{
    // Beyond the table (a broken level map) the tower keeps what it has.
    if (!TowerCatalogue::isLevel(level)) {
        return;
    }
    m_towerLevel = level;
    getTowerAttackPower();
    getTowerAttackRange();
    getTowerAttackSpeed();
    showLevelFrame(level);
    if (level == TowerCatalogue::kFullLevel) {
        fullLevelAction();
    }
    checkEffect();
}

void Tower::sell() {}

void Tower::dumpFamily(engine::JsonValue& /*entry*/) const {}

void Tower::createBullet(ToBeatObject* target)
{
    launchAimedBullet(Bullet::create(), target);
}

// m_firePoint was fixed when the fire frames began, while level and power are read now, so an aura
// gained during the animation already counts for this shot. `bullet` must not be null.
void Tower::launchAimedBullet(Bullet* bullet, ToBeatObject* target)
{
    bullet->setStartEndPoint(getPosition(), target, m_firePoint);
    bullet->createSprite(m_towerId, m_towerLevel, m_attackPower);
    launchBullet(bullet);
}

void Tower::launchBullet(Bullet* bullet)
{
    launchBullet(bullet, getPosition());
}

void Tower::launchBullet(Bullet* bullet, const engine::Vec2& position)
{
    if (!bullet) {
        return;
    }
    BattleStats::shared().bulletLaunched(this, bullet);
    bullet->setPosition(position);
    BattleWorld::current().addToLayer(bullet, getZOrder() - 1);
    bullet->runToTarget();
    bullet->scheduleUpdate();
}

void Tower::toFire(ToBeatObject* target, const engine::Vec2& aim)
{
    fireWithFramesOf(m_towerLevel, target, aim);
}

engine::Animation* Tower::fireAnimation(int row, float frameSec) const
{
    // Every shot plays one: the animation is made once per tower type, row and pace.
    const float frames = TowerCatalogue::fireFrameCount(m_towerId);
    // Rounds the count up to whole frames: 2.5 gives 3, 3.0 gives 3, and zero or less gives 0.
    int count = 0;
    while (static_cast<float>(count) < frames) {
        ++count;
    }
    char prefix[96];
    std::snprintf(prefix, sizeof prefix, "%s_%d_", TowerPictures::prefixOf(m_towerId), row);
    return engine::AnimationCache::shared().numbered(prefix, count, frameSec, ".png", true);
}

void Tower::fireWithFramesOf(int row, ToBeatObject* target, const engine::Vec2& aim)
{
    // Kept for createBullet(), which runs only after the frames have played and is not given the
    // point.
    m_firePoint = aim;
    if (!m_bodySprite) {
        createBullet(target);
        return;
    }
    engine::Animation* animation = fireAnimation(row);
    // The target is held by the call-back until its bullet leaves, whatever happens to it
    // meanwhile (held by the action rather than captured, so that the call-back allocates nothing).
    m_bodySprite->runAction(engine::Sequence::create(
        {engine::Animate::create(animation),
         engine::CallFuncN::create([this, target](engine::Node*) { createBullet(target); }, target)}));
}

void Tower::fullLevelAction() {}

void Tower::addEffect(int kind)
{
    m_effectList.push_back(kind);
    checkEffect();
}

// Each aura tower has its own entry, so only one is erased: {0, 0} becomes {0} and the power bonus
// stays. The loop must end at the erase, which invalidates the iterator.
void Tower::removeEffect(int kind)
{
    for (auto it = m_effectList.begin(); it != m_effectList.end(); ++it) {
        if (*it == kind) {
            m_effectList.erase(it);
            break;
        }
    }
    checkEffect();
}

// Starting from the catalogue values keeps the factor from piling up over repeated calls, and the
// break applies it once however many auras are listed: with power 20 and a factor of 1.5, {0, 0}
// gives 30, not 45.
void Tower::checkEffect()
{
    getTowerAttackPower();
    getTowerAttackRange();
    getTowerAttackSpeed();
    for (int kind : m_effectList) {
        if (kind == kPowerAuraKind) {
            m_attackPower *= TowerCatalogue::powerAuraFactor();
            break;
        }
    }
}

void Tower::getTowerAttackPower()
{
    m_attackPower = TowerCatalogue::withTrait(
        m_towerId, TraitStat::power, static_cast<float>(TowerCatalogue::power(m_towerId, m_towerLevel)));
}

// Despite its name m_attackSpeed is an interval in seconds: a smaller value fires more often.
void Tower::getTowerAttackSpeed()
{
    m_attackSpeed = TowerCatalogue::withTrait(m_towerId, TraitStat::interval,
                                              TowerCatalogue::interval(m_towerId, m_towerLevel));
}

// The catalogue counts range in cells: 2.5 cells of width 80 give 200, and the trait is applied to
// that product.
void Tower::getTowerAttackRange()
{
    const float cellWidth = static_cast<float>(BattleWorld::current().grid().cellWidth());
    m_attackRange = TowerCatalogue::withTrait(
        m_towerId, TraitStat::range, TowerCatalogue::rangeInCells(m_towerId, m_towerLevel) * cellWidth);
}

int Tower::getUpdatePrice()
{
    return TowerCatalogue::upgradePrice(m_towerId, m_towerLevel + 1);
}

int Tower::getSellPrice()
{
    return TowerCatalogue::sellPrice(m_towerId, m_towerLevel);
}

std::vector<int> Tower::neighbourCells(int cell)
{
    return BattleGrid::neighbourCells(cell);
}

int Tower::checkAroundTowerType(int cell)
{
    BattleWorld& world = BattleWorld::current();
    if (cell < 0 || cell >= static_cast<int>(world.mapCells().size())) {
        return -1;
    }
    const MapCell* object = world.mapCells()[static_cast<std::size_t>(cell)].get();
    if (!object || object->m_cellKind != kCellKindSpecialTower) {
        return -1;
    }
    const auto* aura = dynamic_cast<const TowerAddAttack*>(object);
    return aura ? aura->m_auraKind : -1;
}

// Picks up the auras that already stand around the cell; TowerAddAttack::makeEffect() covers the
// opposite order. Run it once per placement: addEffect() does not look for duplicates, so a second
// run would record each aura twice and a single removeEffect() would leave the bonus in place.
void Tower::checkAroundEffectTower(int cell)
{
    for (int neighbour : neighbourCells(cell)) {
        const int kind = checkAroundTowerType(neighbour);
        if (kind != -1) {
            addEffect(kind);
        }
    }
}

void Tower::checkAttackStart()
{
    schedule(
        kCheckAttackKey, [this](float dtSec) { checkAttack(dtSec); }, m_attackSpeed);
}

void Tower::restartCheckAttack()
{
    unschedule(kCheckAttackKey);
    checkAttackStart();
}

void Tower::setFirstFrame()
{
    if (m_firstFrame && m_bodySprite) {
        m_bodySprite->setDisplayFrame(m_firstFrame.get());
    }
}

// With no auras a timer looks again; otherwise one icon sprite shows each entry for 0.75 + 0.25 +
// 0.75 = 1.75 seconds, 3.5 for two, and then calls playEffectCallBack(). An aura added or removed
// during a round shows only in the next.
void Tower::listenEffect()
{
    if (m_effectList.empty()) {
        schedule(
            kPlayEffectKey, [this](float) { playEffectCallBack(); }, kAuraListenSec);
        return;
    }
    engine::Sprite* icon = engine::Sprite::create();
    addChild(icon, kZAuraIcon, kTagAuraIcon);
    // The icons' loop is made afresh every round: its list of parts is reused.
    static std::vector<engine::FiniteTimeAction*> steps;
    // The list is shared by all towers, so the last round's actions must go before new ones are
    // added.
    steps.clear();
    for (int kind : m_effectList) {
        engine::Animation* show = engine::Animation::create();
        show->addSpriteFrameWithName("effect_" + std::to_string(kind) + ".png");
        show->setDelayPerUnit(kAuraShowSec);
        steps.push_back(engine::FadeIn::create(kAuraFadeSec));
        steps.push_back(engine::Animate::create(show));
        steps.push_back(engine::FadeOut::create(kAuraFadeSec));
    }
    steps.push_back(engine::CallFunc::create([this] { playEffectCallBack(); }));
    icon->runAction(engine::Sequence::create(steps));
}

void Tower::playEffectCallBack()
{
    if (getChildByTag(kTagAuraIcon)) {
        removeChildByTag(kTagAuraIcon, true);
    }
    // Without this the timer would go on beside the icon loop and remove the icon every quarter
    // second.
    unschedule(kPlayEffectKey);
    listenEffect();
}

void Tower::checkUpdateAble()
{
    if (!m_upgradeMark) {
        m_upgradeMark = engine::Sprite::create(KeptNames::of("update_able_0.png"));
        const float bodyHeight = m_bodySprite ? m_bodySprite->getContentSize().height : 0.0f;
        // A body 100 high puts the mark 60 above the tower's origin. This is set once and does not
        // follow later level pictures.
        m_upgradeMark->setPosition(0, 0.6f * bodyHeight);
        addChild(m_upgradeMark, kZUpgradeMark, kTagUpgradeMark);
        // Every tower shows one: the animation is made once and shared.
        engine::Animation* animation = engine::AnimationCache::shared().numbered(
            "update_able_", kUpgradeMarkFrames, kUpgradeMarkFrameSec);
        m_upgradeMark->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    // Must come before the price test: at level 3 getUpdatePrice() would ask the catalogue for
    // level 4.
    if (m_towerLevel >= TowerCatalogue::kFullLevel) {
        m_upgradeMark->setVisible(false);
        unschedule(kCheckUpdateAbleKey);
        return;
    }
    m_upgradeMark->setVisible(currentCash >= static_cast<float>(getUpdatePrice()));
}

std::string Tower::pictureName(const std::string& pattern, std::initializer_list<int> numbers) const
{
    return TowerPictures::name(pattern, m_towerId, numbers);
}
