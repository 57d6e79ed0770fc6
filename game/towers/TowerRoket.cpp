/*
 * Fires single rockets and, at full level, a salvo after each charge. fullLevelAction builds the
 * bar and starts the timer, superAttack arms m_superReady when the time is up, and the next
 * createBullet spends it on the salvo and starts charging again. The charge time is shared by all
 * towers of this class.
 */
#include "game/towers/TowerRoket.h"

#include "engine/platform/JsonValue.h"
#include "game/data/TowerCatalogue.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/BulletRoket.h"
#include "game/towers/TowerChargeBar.h"
#include "game/world/BattleStats.h"

#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

float sideSign(int i)
{
    // Rocket 0 stays on the line of fire, 1 goes to one side and 2 to the other.
    return i == 1 ? 1.0f : (i == 2 ? -1.0f : 0.0f);
}

} // namespace

float TowerRoket::chargeTime = 18.0f;

TowerRoket* TowerRoket::create()
{
    return finishCreate(new TowerRoket());
}

bool TowerRoket::init()
{
    m_cellKind = kCellKindTower;
    m_towerId = kTowerId;
    if (!TowerWithRotate::init()) {
        return false;
    }
    const float level = static_cast<float>(TowerCatalogue::storeLevel(kTowerId));
    // Store level 2 gives 18 × 0.7 = 12.6 s. A charge uses the value found when its timer is
    // started.
    chargeTime = 18.0f * (1.0f - 0.15f * level);
    m_superReady = false;
    return true;
}

void TowerRoket::fullLevelAction()
{
    TowerChargeBar::build(this, TowerChargeBar::kTimedBarHeight);
    timerForSuperAttack();
}

void TowerRoket::timerForSuperAttack()
{
    TowerChargeBar::runTimer(this, chargeTime, [this] { superAttack(); });
}

void TowerRoket::superAttack()
{
    BattleStats::shared().superFired(this);
    TowerChargeBar::remove(this);
    m_superReady = true;
}

// The X and Y parts must use the same angle, or the side rockets would leave the line across the
// shot. With a spread of 60, an angle of 0 puts them at y + 60 and y - 60, and an angle of 90 at x
// + 60 and x - 60.
float TowerRoket::getSuperBulletPositionX(int i, const engine::Vec2& start, const engine::Vec2& aim) const
{
    const float a = static_cast<float>(BulletGeometry::aimAngle(start, aim));
    return start.x + sideSign(i) * kSalvoSpread * std::sin(a * kDegreesToRadians);
}

float TowerRoket::getSuperBulletPositionY(int i, const engine::Vec2& start, const engine::Vec2& aim) const
{
    const float a = static_cast<float>(BulletGeometry::aimAngle(start, aim));
    return start.y + sideSign(i) * kSalvoSpread * std::cos(a * kDegreesToRadians);
}

void TowerRoket::createBullet(ToBeatObject* target)
{
    if (!m_superReady) {
        BulletRoket* rocket = BulletRoket::create();
        rocket->createSprite(kTowerId, m_towerLevel, m_attackPower, target);
        rocket->setStartEndPoint(getPosition(), m_firePoint);
        launchBullet(rocket);
        return;
    }
    for (int i = 0; i < kSalvoRockets; ++i) {
        // The angle is taken from the tower's own position for all three, so the starts lie on one
        // line.
        const engine::Vec2 start(getSuperBulletPositionX(i, getPosition(), m_firePoint),
                                 getSuperBulletPositionY(i, getPosition(), m_firePoint));
        BulletRoket* rocket = BulletRoket::create();
        rocket->createSprite(kTowerId, m_towerLevel, m_attackPower, target);
        // All three rockets share the same end point, so their paths meet at the aim point instead
        // of running parallel.
        rocket->setStartEndPoint(start, m_firePoint);
        launchBullet(rocket, start);
    }
    // The salvo is spent before the new charge begins, so the next shot is a single rocket again
    // unless that charge has finished.
    m_superReady = false;
    fullLevelAction();
}

void TowerRoket::dumpFamily(engine::JsonValue& entry) const
{
    entry.set("superReady", m_superReady);
    entry.set("chargeTime", chargeTime);
    entry.set("charge", TowerChargeBar::percent(this));
    entry.set("hasTarget", m_rotateTarget != nullptr);
}
