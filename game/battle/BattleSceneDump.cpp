/*
 * Snapshots the battle as one JSON object and deals direct damage to enemies and map objects
 * picked by list position. An entry's place in the "enemies" or "mapObjects" array is the index
 * that killEnemy and hurtMapObject take, and it holds only until those lists next change. Without
 * battle data the snapshot is a default JsonValue and the damage methods do nothing. Damage goes
 * through the target's own hurt, so life and lists are never edited here.
 */
#include "engine/platform/JsonValue.h"
#include "game/battle/BattleScene.h"
#include "game/data/Globals.h"
#include "game/towers/TowerSelecter.h"

namespace {

using engine::JsonValue;

// Matches by address, not by content, and gives -1 when the object is not in the list.
template <typename List> int indexOf(const List& list, const void* object)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

JsonValue BattleScene::dumpState() const
{
    if (!m_hasBattleData) {
        return JsonValue();
    }
    JsonValue state = JsonValue::object();
    state.set("theme", battleTheme);
    state.set("level", battleLevel);
    state.set("difficulty", battleDifficulty);
    state.set("cash", currentCash);
    state.set("baseDamage", baseDamage);
    state.set("lives", kMaxBaseDamage - baseDamage);
    state.set("baseCell", baseCell);
    state.set("waveShown", m_spawner.waves().shown);
    state.set("waveCount", m_spawner.waves().count);
    state.set("waveRecordIndex", m_spawner.waves().recordIndex);
    state.set("levelOver", m_levelOver);
    state.set("pauseMenuOpen", m_pauseMenuOpen);
    state.set("inputEnabled", battleInputEnabled);
    state.set("selectedCell", m_selectedCell);
    state.set("pathCount", static_cast<int>(m_paths.size()));

    // Pushed in m_mapCells order, so the position in this array is the cell number that
    // "selectedCell" refers to.
    JsonValue cells = JsonValue::array();
    for (const engine::RefPtr<MapCell>& cell : m_mapCells) {
        cells.push(cell->m_cellKind);
    }
    state.set("cells", std::move(cells));

    JsonValue enemies = JsonValue::array();
    for (const engine::RefPtr<Enemy>& enemy : m_enemies) {
        JsonValue entry = JsonValue::object();
        entry.set("kind", enemy->m_enemyKind);
        entry.set("life", enemy->m_life);
        entry.set("maxLife", enemy->m_maxLife);
        entry.set("x", enemy->getPositionX());
        entry.set("y", enemy->getPositionY());
        entry.set("walkDis", enemy->m_walkDis);
        entry.set("isDead", enemy->m_isDead);
        entry.set("isBoss", enemy->m_isBoss);
        entry.set("speed", enemy->getWalkSpeedFactor());
        entry.set("debuffs", enemy->dumpDebuffs());
        enemies.push(std::move(entry));
    }
    state.set("enemies", std::move(enemies));

    JsonValue objects = JsonValue::array();
    for (const engine::RefPtr<GameMapObject>& object : m_mapObjects) {
        JsonValue entry = JsonValue::object();
        entry.set("x", object->m_rectX);
        entry.set("y", object->m_rectY);
        entry.set("width", object->m_rectWidth);
        entry.set("height", object->m_rectHeight);
        entry.set("life", object->m_life);
        entry.set("maxLife", object->m_maxLife);
        objects.push(std::move(entry));
    }
    state.set("mapObjects", std::move(objects));

    state.set("towers", dumpTowers());
    state.set("towerMenu", m_towerSelecter ? m_towerSelecter->dump() : JsonValue());

    // Stays a default JsonValue while nothing is marked. Otherwise the target's kind decides which
    // array "index" points into, and -1 means the target is no longer in that list.
    JsonValue focus;
    if (m_shootTarget) {
        focus = JsonValue::object();
        focus.set("targetKind", m_shootTarget->m_targetKind);
        focus.set("index", m_shootTarget->m_targetKind == ToBeatObject::kTargetKindEnemy
                               ? indexOf(m_enemies, m_shootTarget.get())
                               : indexOf(m_mapObjects, m_shootTarget.get()));
    }
    state.set("focus", std::move(focus));
    state.set("bullets", countBullets());
    return state;
}

bool BattleScene::killEnemy(int index)
{
    if (!m_hasBattleData || index < 0 || index >= static_cast<int>(m_enemies.size())) {
        return false;
    }
    // Holding a reference keeps the enemy valid for the m_isDead read below, even if hurt takes it
    // out of m_enemies.
    engine::RefPtr<Enemy> enemy = m_enemies[static_cast<std::size_t>(index)];
    if (enemy->m_isDead) {
        return false;
    }
    // More than the life left whatever debuff multiplies the damage.
    enemy->hurt(enemy->m_life + enemy->m_maxLife + 1);
    return enemy->m_isDead;
}

int BattleScene::killAllEnemies()
{
    if (!m_hasBattleData) {
        return 0;
    }
    int killed = 0;
    // The loop runs over a copy because hurt may change m_enemies. The copied references also keep
    // the enemies alive until the end.
    const std::vector<engine::RefPtr<Enemy>> living = m_enemies;
    for (const engine::RefPtr<Enemy>& enemy : living) {
        if (!enemy->m_isDead) {
            // With 30 of 100 life left this deals 131.
            enemy->hurt(enemy->m_life + enemy->m_maxLife + 1);
            ++killed;
        }
    }
    return killed;
}

// True means that the index named an object and the damage was passed on, not that the object was
// destroyed.
bool BattleScene::hurtMapObject(int index, float damage)
{
    if (!m_hasBattleData || index < 0 || index >= static_cast<int>(m_mapObjects.size())) {
        return false;
    }
    engine::RefPtr<GameMapObject> object = m_mapObjects[static_cast<std::size_t>(index)];
    object->hurt(damage);
    return true;
}
