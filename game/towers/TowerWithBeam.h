#pragma once

#include "engine/core/RefPtr.h"
#include "game/entities/ToBeatObject.h"
#include "game/towers/Tower.h"

namespace engine {
class Sprite;
}

/// Base of the beam towers (beam, evil): one locked target, hurt in ticks through a beam picture
/// on the battle layer. Locking another target, selling the tower or losing the target drops
/// the beam and stops the ticks.
class TowerWithBeam : public Tower
{
public:
    /// Schedule key of the hurt ticks.
    static const char* const kBulletCheckHurtKey;

    /// Tower::init, then no target, no beam and no ticks.
    bool init() override;
    /// Drops the target and the beam.
    void sell() override;

    /// Locks `target`: 0 when it is already the locked one (nothing changes), else 1.
    int setTarget(ToBeatObject* target);
    /// Releases the target, stops the hurt ticks and removes the beam.
    void clearTarget();

    engine::RefPtr<ToBeatObject> m_beamTarget;
    int m_beamTicks = 0;
    engine::Sprite* m_beamSprite = nullptr; // child of the battle layer

protected:
    TowerWithBeam() = default;
    ~TowerWithBeam() override;

    /// Adds the beam's fields (ticks, locked target, beam shown) to the state dump entry.
    void dumpBeam(engine::JsonValue& entry) const;
};
