#pragma once

#include "engine/core/SmallObjectPool.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class JsonValue;
class Node;
} // namespace engine

/// What a battle's towers did and where its cash came from, collected while the battle runs (and
/// so also while a journal is replayed). Damage is the life actually removed, so the towers'
/// damage plus the unattributed damage (script kills) is the life the enemies and objects lost.
class BattleStats
{
public:
    enum class CashSource
    {
        kills,
        objects,
        bank,  // a savings tower's hoard, paid when it is sold
        bonus, // the level-3 cash bonus
        sales,
    };
    enum class Debuff
    {
        slow,
        stun,
        weakness,
    };

    struct TowerEntry
    {
        int cell = -1;
        int id = 0;
        double damage = 0;
        int kills = 0;
        int shots = 0;
        int supers = 0;
        int spent = 0;
        int returned = 0;
        bool standing = true;
    };

    struct Totals
    {
        double damage = 0;
        int kills = 0;
        int shots = 0;
        int supers = 0;
        int spent = 0;
        int returned = 0;
        int earned = 0;
    };

    static BattleStats& shared();

    /// A new battle starts with `startCash`.
    void reset(float startCash);

    /// A tower (of catalogue id `id`) went up on its cell: built, dropped by a map object or placed
    /// by the level. Its hits, and those of what it launches, are credited to it from now on.
    void towerBuilt(const engine::Node* tower, int id, int cell, int price);
    /// Cash the player paid for a standing tower: its build price or an upgrade.
    void towerSpent(const engine::Node* tower, int price);
    /// A tower was sold for `price`; a savings tower's price is its hoard.
    void towerSold(const engine::Node* tower, int price, bool fromBank);
    /// A tower launched `bullet`: the bullet's hits count for the tower until it is forgotten.
    void bulletLaunched(const engine::Node* tower, const engine::Node* bullet);
    /// A node that was credited is going away.
    void forget(const engine::Node* node);

    void superFired(const engine::Node* tower);
    /// An enemy or map object lost `life`; `killed` when that was the last of it. Credited to
    /// the tower behind what runs now (see currentSource).
    void lifeRemoved(bool isEnemy, double life, bool killed);
    void cashEarned(CashSource source, int amount);
    void livesLost(int wave, int lives);
    void debuffApplied(Debuff debuff, float seconds);

    /// The entry index of what runs now: the credit scope's if one is open, else the first
    /// tower or bullet found from the running node up through its parents; −1 for none.
    int currentSource() const;
    /// The entry of a standing tower or a bullet in flight, or −1.
    int entryOf(const engine::Node* node) const;

    /// Credits every hit while it lives to entry `entry` (a burn ticks for the tower that lit it).
    class CreditScope
    {
    public:
        explicit CreditScope(int entry);
        ~CreditScope();
        CreditScope(const CreditScope&) = delete;
        CreditScope& operator=(const CreditScope&) = delete;

    private:
        int m_previous;
    };

    const std::vector<TowerEntry>& towers() const { return m_towers; }
    Totals totals() const;
    float startCash() const { return m_startCash; }
    /// The stats as JSON ("dump stats"); `finalCash` is the battle cash now.
    engine::JsonValue toJson(float finalCash) const;
    /// "damage=... kills=..." for the journal's end line.
    std::vector<std::pair<std::string, std::string>> endLineTotals() const;

private:
    std::vector<TowerEntry> m_towers;
    // Standing towers and bullets in flight, by node; sold towers and gone bullets are removed.
    // Its entries come and go with every bullet: their memory comes from the small-object pool.
    std::unordered_map<const engine::Node*, int, std::hash<const engine::Node*>,
                       std::equal_to<const engine::Node*>,
                       engine::PoolAllocator<std::pair<const engine::Node* const, int>>>
        m_nodes;
    int m_credit = -1;
    std::map<CashSource, int> m_cash;
    std::map<int, int> m_livesLostByWave;
    std::map<Debuff, double> m_debuffSeconds;
    double m_unattributedDamage = 0;
    int m_unattributedKills = 0;
    double m_enemyLifeLost = 0;
    double m_objectLifeLost = 0;
    int m_enemiesKilled = 0;
    int m_objectsDestroyed = 0;
    float m_startCash = 0;
};
