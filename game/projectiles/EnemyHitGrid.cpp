#include "game/projectiles/EnemyHitGrid.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell about the size of the largest enemy, so that a bullet's question covers two or three
// cells a side; never more than 32 cells a side, nor cells smaller than 16 points.
constexpr int kMaxCellsPerSide = 32;
constexpr float kSmallestCell = 16.0f;
// So few enemies are quicker asked one by one.
constexpr std::size_t kFewestForTheGrid = 6;
// Room for the rounding of the bullet's inverse transform: a point, plus a share of the size of
// the coordinates.
constexpr float kSlack = 1.0f;
constexpr float kRelativeSlack = 1e-4f;

bool isFinite(float value)
{
    return std::isfinite(value);
}

/// Room for `count` items, doubling: filling a list to an exact size would take new memory with
/// every enemy more on the road.
template <typename List> void makeRoom(List& list, std::size_t count)
{
    if (list.capacity() < count) {
        list.reserve(std::max(count, 2 * list.capacity()));
    }
}

} // namespace

EnemyHitGrid& EnemyHitGrid::shared()
{
    static EnemyHitGrid grid;
    return grid;
}

int EnemyHitGrid::columnOf(float x) const
{
    const float f = (x - m_minX) * m_perColumn;
    if (!(f >= 0)) {
        return 0;
    }
    return f >= static_cast<float>(m_columns) ? m_columns - 1 : static_cast<int>(f);
}

int EnemyHitGrid::rowOf(float y) const
{
    const float f = (y - m_minY) * m_perRow;
    if (!(f >= 0)) {
        return 0;
    }
    return f >= static_cast<float>(m_rows) ? m_rows - 1 : static_cast<int>(f);
}

void EnemyHitGrid::refresh(const std::vector<engine::RefPtr<Enemy>>& enemies)
{
    const std::size_t count = enemies.size();
    if (isCurrent(enemies)) {
        return;
    }
    ++m_builds;
    m_members.resize(count);
    m_always.clear();
    makeRoom(m_cellOf, count);
    m_cellOf.assign(count, -1);
    m_maxHalfWidth = m_maxHalfHeight = 0;
    m_facingKnown = false;
    m_magnitude = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    m_middles.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Enemy* enemy = enemies[i].get();
        m_members[i] = enemy;
        if (!enemy) {
            continue; // the exact test turns a missing enemy away
        }
        const engine::Vec2 middle = enemy->getTargetMiddlePosition();
        const engine::Size size = enemy->getTargetSize();
        m_middles[i] = middle;
        if (!isFinite(middle.x) || !isFinite(middle.y) || !isFinite(size.width) || !isFinite(size.height)) {
            m_always.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        m_maxHalfWidth = std::max(m_maxHalfWidth, std::fabs(size.width) / 2);
        m_maxHalfHeight = std::max(m_maxHalfHeight, std::fabs(size.height) / 2);
        if (!any) {
            minX = maxX = middle.x;
            minY = maxY = middle.y;
            any = true;
        } else {
            minX = std::min(minX, middle.x);
            maxX = std::max(maxX, middle.x);
            minY = std::min(minY, middle.y);
            maxY = std::max(maxY, middle.y);
        }
        m_cellOf[i] = 0;
    }
    m_magnitude =
        std::max(std::max(std::fabs(minX), std::fabs(maxX)), std::max(std::fabs(minY), std::fabs(maxY)));
    const auto cellsAcross = [](float extent, float cell) {
        const float cells = extent / std::max(cell, kSmallestCell);
        return cells >= static_cast<float>(kMaxCellsPerSide) ? kMaxCellsPerSide
                                                             : std::max(1, static_cast<int>(cells) + 1);
    };
    m_columns = cellsAcross(maxX - minX, 2 * m_maxHalfWidth);
    m_rows = cellsAcross(maxY - minY, 2 * m_maxHalfHeight);
    m_minX = minX;
    m_minY = minY;
    m_perColumn = maxX > minX ? static_cast<float>(m_columns) / (maxX - minX) : 0;
    m_perRow = maxY > minY ? static_cast<float>(m_rows) / (maxY - minY) : 0;
    if (!isFinite(m_perColumn)) {
        m_perColumn = 0;
    }
    if (!isFinite(m_perRow)) {
        m_perRow = 0;
    }
    const std::size_t cells = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    m_cellStart.assign(cells + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (m_cellOf[i] < 0) {
            continue;
        }
        m_cellOf[i] = rowOf(m_middles[i].y) * m_columns + columnOf(m_middles[i].x);
        ++m_cellStart[static_cast<std::size_t>(m_cellOf[i]) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        m_cellStart[c + 1] += m_cellStart[c];
    }
    m_items.resize(m_cellStart[cells]);
    // Filled in list order, so each cell's indices ascend.
    makeRoom(m_found, cells);
    m_found.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (m_cellOf[i] >= 0) {
            m_items[m_found[static_cast<std::size_t>(m_cellOf[i])]++] = static_cast<std::uint32_t>(i);
        }
    }
    m_found.clear();
    m_moves = engine::Node::countedMoves();
}

bool EnemyHitGrid::gather(const std::vector<engine::RefPtr<Enemy>>& enemies, const engine::Node* bullet,
                          const engine::Rect& own)
{
    if (enemies.size() < kFewestForTheGrid) {
        return false;
    }
    const engine::AffineTransform& t = bullet->getNodeToWorldTransform();
    if (t.a != 1 || t.b != 0 || t.c != 0 || t.d != 1) {
        return false;
    }
    refresh(enemies);
    // The exact test puts the enemy's rectangle, centred on its middle, in the bullet's space,
    // which here is the world shifted by (tx, ty): it can only meet `own` when the middle lies
    // within half the largest enemy size of `own`, shifted into the world.
    const float left = std::min(own.getMinX(), own.getMaxX()) + t.tx - m_maxHalfWidth;
    const float right = std::max(own.getMinX(), own.getMaxX()) + t.tx + m_maxHalfWidth;
    const float bottom = std::min(own.getMinY(), own.getMaxY()) + t.ty - m_maxHalfHeight;
    const float top = std::max(own.getMinY(), own.getMaxY()) + t.ty + m_maxHalfHeight;
    return collect(left, right, bottom, top);
}

bool EnemyHitGrid::collect(float left, float right, float bottom, float top)
{
    if (!isFinite(left) || !isFinite(right) || !isFinite(bottom) || !isFinite(top)) {
        return false;
    }
    const float magnitude =
        std::max({m_magnitude, std::fabs(left), std::fabs(right), std::fabs(bottom), std::fabs(top)});
    const float slack = kSlack + kRelativeSlack * magnitude;
    const engine::Rect area(left - slack, bottom - slack, right - left + 2 * slack, top - bottom + 2 * slack);
    const int firstColumn = columnOf(area.getMinX());
    const int lastColumn = columnOf(area.getMaxX());
    const int firstRow = rowOf(area.getMinY());
    const int lastRow = rowOf(area.getMaxY());
    m_found.clear();
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns);
        const std::uint32_t from = m_cellStart[rowStart + static_cast<std::size_t>(firstColumn)];
        const std::uint32_t to = m_cellStart[rowStart + static_cast<std::size_t>(lastColumn) + 1];
        for (std::uint32_t k = from; k < to; ++k) {
            if (area.containsPoint(m_middles[m_items[k]])) {
                m_found.push_back(m_items[k]);
            }
        }
    }
    m_found.insert(m_found.end(), m_always.begin(), m_always.end());
    if (firstRow != lastRow || firstColumn != lastColumn || !m_always.empty()) {
        std::sort(m_found.begin(), m_found.end());
    }
    return true;
}

void EnemyHitGrid::learnFacing()
{
    // Asked for by the towers' range checks only, so worked out once per grid on their first
    // question rather than on every remake.
    m_facingKnown = true;
    m_maxFacingReachX = 0;
    m_allUpright = true;
    for (const Enemy* enemy : m_members) {
        if (!enemy) {
            continue;
        }
        // The facing point's x is the picture's x or half its width either side, the middle's is
        // shifted by the horizontal anchor; its y is the box's bottom, top or middle.
        const float width = std::fabs(enemy->getTargetSize().width);
        const float anchorX = enemy->m_targetSprite ? enemy->m_targetSprite->getAnchorPoint().x : 0.0f;
        const float reachX = width / 2 + std::fabs(0.5f - anchorX) * width;
        const engine::AffineTransform& toWorld = enemy->getNodeToWorldTransform();
        if (!isFinite(reachX) || toWorld.a != 1 || toWorld.b != 0 || toWorld.c != 0 || toWorld.d != 1) {
            m_allUpright = false;
            return;
        }
        m_maxFacingReachX = std::max(m_maxFacingReachX, reachX);
    }
}

bool EnemyHitGrid::isCurrent(const std::vector<engine::RefPtr<Enemy>>& enemies) const
{
    return m_moves == engine::Node::countedMoves() && m_members.size() == enemies.size() &&
           std::equal(m_members.begin(), m_members.end(), enemies.begin(),
                      [](const Enemy* kept, const engine::RefPtr<Enemy>& now) { return kept == now.get(); });
}

const std::vector<std::uint32_t>* EnemyHitGrid::mayMeet(const std::vector<engine::RefPtr<Enemy>>& enemies,
                                                        const engine::Rect& area)
{
    // One question does not pay for a remake: a grid out of date is left as it is.
    if (enemies.size() < kFewestForTheGrid || !isCurrent(enemies)) {
        return nullptr;
    }
    // A target rectangle meets the area only when its middle lies within half the largest
    // enemy size of it.
    const float left = std::min(area.getMinX(), area.getMaxX()) - m_maxHalfWidth;
    const float right = std::max(area.getMinX(), area.getMaxX()) + m_maxHalfWidth;
    const float bottom = std::min(area.getMinY(), area.getMaxY()) - m_maxHalfHeight;
    const float top = std::max(area.getMinY(), area.getMaxY()) + m_maxHalfHeight;
    return collect(left, right, bottom, top) ? &m_found : nullptr;
}

const std::vector<std::uint32_t>* EnemyHitGrid::mayBeWithin(const std::vector<engine::RefPtr<Enemy>>& enemies,
                                                            const engine::Vec2& point, float range)
{
    if (enemies.size() < kFewestForTheGrid || !(range >= 0)) {
        return nullptr;
    }
    refresh(enemies);
    if (!m_facingKnown) {
        learnFacing();
    }
    if (!m_allUpright) {
        return nullptr;
    }
    // Within range the facing point lies in the square of the range around `point`, and the
    // middle at most its reach from the facing point.
    return collect(point.x - range - m_maxFacingReachX, point.x + range + m_maxFacingReachX,
                   point.y - range - m_maxHalfHeight, point.y + range + m_maxHalfHeight)
               ? &m_found
               : nullptr;
}
