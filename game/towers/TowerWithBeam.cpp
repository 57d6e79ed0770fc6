/*
 * Keeps the lock on one target together with what hangs on it: the tick count, the scheduled hurt
 * ticks and the beam picture. clearTarget resets all of them in one place, and both selling and
 * changing target go through it.
 */
#include "game/towers/TowerWithBeam.h"

#include "engine/platform/JsonValue.h"
#include "game/towers/TowerBeam.h"

const char* const TowerWithBeam::kBulletCheckHurtKey = "bulletCheckHurt";

TowerWithBeam::~TowerWithBeam()
{
    // Only a battle being torn down drops a tower with its beam still up; the layer clears it.
    TowerBeam::release(m_beamSprite);
}

bool TowerWithBeam::init()
{
    if (!Tower::init()) {
        return false;
    }
    m_beamTarget = nullptr;
    m_beamSprite = nullptr;
    m_beamTicks = 0;
    return true;
}

void TowerWithBeam::sell()
{
    clearTarget();
}

int TowerWithBeam::setTarget(ToBeatObject* target)
{
    if (target == m_beamTarget.get()) {
        return 0;
    }
    // Clearing first keeps the old target's ticks and beam from carrying over to the new one.
    clearTarget();
    m_beamTarget = target;
    return 1;
}

void TowerWithBeam::clearTarget()
{
    m_beamTarget = nullptr;
    m_beamTicks = 0;
    unschedule(kBulletCheckHurtKey);
    TowerBeam::remove(m_beamSprite);
}

void TowerWithBeam::dumpBeam(engine::JsonValue& entry) const
{
    entry.set("beamTicks", m_beamTicks);
    entry.set("hasTarget", m_beamTarget != nullptr);
    entry.set("beamShown", m_beamSprite != nullptr);
}
