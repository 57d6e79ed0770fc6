/*
 * Works out a blast's world rectangle once, then lets a caller narrow the enemy list with
 * enemiesNear and confirm each candidate with covers, which does the exact test.
 */
#include "game/projectiles/BlastArea.h"

#include "engine/core/Node.h"
#include "game/entities/ToBeatObject.h"
#include "game/projectiles/BulletGeometry.h"
#include "game/projectiles/EnemyHitGrid.h"
#include "game/world/BattleWorld.h"

BlastArea::BlastArea(const engine::Node* blast) : m_valid(blast != nullptr)
{
    if (!blast) {
        return;
    }
    m_area = BulletGeometry::nodeRect(blast);
    if (const engine::Node* parent = blast->getParent()) {
        // Only the origin is converted; the size stays as the node gave it.
        m_area.origin = parent->convertToWorldSpace(m_area.origin);
    }
}

bool BlastArea::covers(const ToBeatObject* target) const
{
    return m_valid && target && BulletGeometry::targetRect(target).intersectsRect(m_area);
}

ListSnapshot<Enemy> BlastArea::enemiesNear() const
{
    const std::vector<engine::RefPtr<Enemy>>& enemies = BattleWorld::current().enemies();
    // A null blast takes the full list too, and covers then rejects each one.
    if (const std::vector<std::uint32_t>* near =
            m_valid ? EnemyHitGrid::shared().mayMeet(enemies, m_area) : nullptr) {
        return ListSnapshot<Enemy>(enemies, *near);
    }
    return ListSnapshot<Enemy>(enemies);
}
