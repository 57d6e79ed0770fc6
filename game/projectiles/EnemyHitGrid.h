#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "game/entities/Enemy.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

/// A coarse grid over the enemies' middles, so that a bullet asks only the enemies near it
/// instead of every enemy on the road. It answers "the first enemy of the battle's list, in list
/// order, that the bullet hits": the same enemy the walk over the whole list would find, because
/// every enemy the grid leaves out is too far for the bullet's exact test to pass.
///
/// The grid remakes itself when the list holds other enemies, or when an enemy or its picture
/// moved, changed size or was taken along by a moving parent (enemies count their moves), so
/// it is never stale, whatever moved since the last question.
class EnemyHitGrid
{
public:
    static EnemyHitGrid& shared();

    /// The first enemy of `enemies`, in list order, for which `hits(enemy)` is true, where
    /// `hits` makes the bullet's exact test, which must include "its target rectangle, in the
    /// space of `bullet`, meets `own`" (BulletHits::targetRectIn). Only enemies whose rectangle
    /// may meet `own` are asked; when the grid cannot tell (a turned or scaled bullet, a
    /// rectangle out of all measure) every enemy is asked, as before.
    template <typename Hits>
    Enemy* firstHit(const std::vector<engine::RefPtr<Enemy>>& enemies, const engine::Node* bullet,
                    const engine::Rect& own, Hits&& hits)
    {
        if (!gather(enemies, bullet, own)) {
            for (const engine::RefPtr<Enemy>& enemy : enemies) {
                if (hits(enemy.get())) {
                    return enemy.get();
                }
            }
            return nullptr;
        }
        // `hits` only asks; nothing it does changes the list, so the indices stay good.
        for (std::uint32_t index : m_found) {
            Enemy* enemy = enemies[index].get();
            if (hits(enemy)) {
                return enemy;
            }
        }
        return nullptr;
    }

    /// The indices, ascending, of the enemies of `enemies` whose target rectangle (centred on
    /// its middle, of its target size, in world space) may meet `area` (world space): every
    /// enemy left out surely misses it. Null when the grid cannot tell (few enemies, numbers
    /// out of all measure, or the grid is out of date: one question does not pay for remaking
    /// it): then every enemy must be asked. The list is overwritten by the next question.
    const std::vector<std::uint32_t>* mayMeet(const std::vector<engine::RefPtr<Enemy>>& enemies,
                                              const engine::Rect& area);
    /// The same for the enemies whose facing point (ToBeatObject::getMinBeatPointByPoint of
    /// `point`) may lie within `range` of `point`. Null as well while an enemy is turned or
    /// scaled on screen, since the facing point is then not bound to its middle.
    const std::vector<std::uint32_t>* mayBeWithin(const std::vector<engine::RefPtr<Enemy>>& enemies,
                                                  const engine::Vec2& point, float range);

    /// How many times the grid was made (for the tests: a grid that is remade when nothing moved
    /// costs, one that is not remade when something did is wrong).
    std::uint64_t builds() const { return m_builds; }

private:
    /// Fills m_found with the indices, ascending, of the enemies that may be hit. False when the
    /// bullet's space is not a plain shift of the world's, or the numbers are not finite.
    bool gather(const std::vector<engine::RefPtr<Enemy>>& enemies, const engine::Node* bullet,
                const engine::Rect& own);
    void refresh(const std::vector<engine::RefPtr<Enemy>>& enemies);
    /// Fills m_found with the indices, ascending, of the enemies whose middle lies within the
    /// bounds (world space) grown by the rounding slack, and of the ones the grid cannot place.
    /// False when the bounds are not finite.
    bool collect(float left, float right, float bottom, float top);
    /// Whether the grid was made from `enemies` as they stand now.
    bool isCurrent(const std::vector<engine::RefPtr<Enemy>>& enemies) const;
    /// Works out m_maxFacingReachX and m_allUpright for the grid's enemies.
    void learnFacing();
    int columnOf(float x) const;
    int rowOf(float y) const;

    std::vector<const Enemy*> m_members;
    std::uint64_t m_moves = ~std::uint64_t{0};
    std::uint64_t m_builds = 0;
    // Cells in rows from the bottom; m_cellStart[i] .. m_cellStart[i + 1] index m_items.
    int m_columns = 0;
    int m_rows = 0;
    float m_minX = 0;
    float m_minY = 0;
    float m_perColumn = 0; // columns per point
    float m_perRow = 0;
    float m_maxHalfWidth = 0;
    float m_maxHalfHeight = 0;
    // How far an enemy's facing point may lie from its middle, at most, and whether every enemy
    // stands on screen unturned and unscaled (the facing point is only bound to the middle then).
    float m_maxFacingReachX = 0;
    bool m_allUpright = true;
    bool m_facingKnown = false;
    float m_magnitude = 0; // the largest coordinate in the grid
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_items;
    std::vector<int> m_cellOf;
    std::vector<engine::Vec2> m_middles; // in world space, by list index
    // Enemies whose middle or size is not a finite number: the exact test decides for them.
    std::vector<std::uint32_t> m_always;
    std::vector<std::uint32_t> m_found;
};
