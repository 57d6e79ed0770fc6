/*
 * Keeps the books of one battle: a list with one entry per tower, and a map that leads from the
 * address of a tower or its bullet to that entry's index. Building and launching fill the map, and
 * a loss of life then finds its entry through the open credit scope or the running node. Entries
 * stay in the list after a sale, so an index holds until the next reset. Sums are worked out only
 * when they are asked for. A tower must be registered before its shots, spending or supers can
 * count.
 */
#include "game/world/BattleStats.h"

#include "engine/core/Node.h"
#include "engine/core/RunningNode.h"
#include "engine/platform/JsonValue.h"

#include <cmath>
#include <cstdio>

namespace {

const char* cashSourceName(BattleStats::CashSource source)
{
    switch (source) {
    case BattleStats::CashSource::kills:
        return "kills";
    case BattleStats::CashSource::objects:
        return "objects";
    case BattleStats::CashSource::bank:
        return "bank";
    case BattleStats::CashSource::bonus:
        return "bonus";
    case BattleStats::CashSource::sales:
        return "sales";
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return "kills";
}

// What a tower's entry and the battle's totals both count, under the same names in the dump.
template <typename Counts> void setCounts(engine::JsonValue& out, const Counts& counts)
{
    out.set("damage", counts.damage);
    out.set("kills", counts.kills);
    out.set("shots", counts.shots);
    out.set("supers", counts.supers);
    out.set("spent", counts.spent);
    out.set("returned", counts.returned);
}

std::string decimal(double value)
{
    // A number too long for the buffer is cut off, not written past its end; 7.5 gives "7.50".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

} // namespace

BattleStats& BattleStats::shared()
{
    static BattleStats instance;
    return instance;
}

// Assigning a fresh object empties the lists and the map and puts the credit back to −1 in one go.
// Indexes handed out earlier mean nothing afterwards.
void BattleStats::reset(float startCash)
{
    *this = BattleStats();
    m_startCash = startCash;
}

void BattleStats::towerBuilt(const engine::Node* tower, int id, int cell, int price)
{
    if (!tower) {
        return;
    }
    TowerEntry entry;
    entry.cell = cell;
    entry.id = id;
    entry.spent = price;
    // The index is the size before the push, so it must be taken first: with two towers listed,
    // the third gets index 2. An address already in the map now leads to the new entry.
    m_nodes[tower] = static_cast<int>(m_towers.size());
    m_towers.push_back(entry);
}

// The bullet shares its launcher's index and gets no entry of its own. A launcher that is not in
// the map, such as a sold tower, counts no shot.
void BattleStats::bulletLaunched(const engine::Node* tower, const engine::Node* bullet)
{
    const int index = entryOf(tower);
    if (!bullet || index < 0) {
        return;
    }
    m_nodes[bullet] = index;
    ++m_towers[static_cast<std::size_t>(index)].shots;
}

// Drops only the address; the counts in the entry stay. An unknown node is ignored.
void BattleStats::forget(const engine::Node* node)
{
    m_nodes.erase(node);
}

void BattleStats::towerSpent(const engine::Node* tower, int price)
{
    const int index = entryOf(tower);
    if (index >= 0) {
        m_towers[static_cast<std::size_t>(index)].spent += price;
    }
}

void BattleStats::towerSold(const engine::Node* tower, int price, bool fromBank)
{
    const int index = entryOf(tower);
    // Booked before the check on the entry, so the sale counts as earned even for an unregistered
    // tower. For a registered one the price lands in two places: a sale for 80 raises both its
    // cash source and the entry's `returned` by 80.
    cashEarned(fromBank ? CashSource::bank : CashSource::sales, price);
    if (index < 0) {
        return;
    }
    // The entry outlives the sale. Bullets still in flight keep their own place in the map, so
    // their later hits are credited here.
    TowerEntry& entry = m_towers[static_cast<std::size_t>(index)];
    entry.returned += price;
    entry.standing = false;
    // The address may be reused by the next tower.
    m_nodes.erase(tower);
}

// Null gives −1, since towerBuilt and bulletLaunched let no null into the map.
int BattleStats::entryOf(const engine::Node* node) const
{
    const auto found = m_nodes.find(node);
    return found == m_nodes.end() ? -1 : found->second;
}

int BattleStats::currentSource() const
{
    if (m_credit >= 0) {
        return m_credit;
    }
    // A bullet's blast or a tower's strike may run on a child picture: look up the parents.
    for (const engine::Node* node = engine::RunningNode::current(); node; node = node->getParent()) {
        // The nearest registered node wins: a bullet's own index is taken before that of any
        // parent.
        const int index = entryOf(node);
        if (index >= 0) {
            return index;
        }
    }
    return -1;
}

// Saves the credit in force before the body replaces it, so scopes nest: entry 5 opened inside
// entry 2 hands the credit back to 2 when it ends. Scopes must end in the reverse order of
// opening. An entry of −1 leaves the choice to the running node.
BattleStats::CreditScope::CreditScope(int entry) : m_previous(BattleStats::shared().m_credit)
{
    BattleStats::shared().m_credit = entry;
}

BattleStats::CreditScope::~CreditScope()
{
    BattleStats::shared().m_credit = m_previous;
}

void BattleStats::superFired(const engine::Node* tower)
{
    const int index = entryOf(tower);
    if (index >= 0) {
        ++m_towers[static_cast<std::size_t>(index)].supers;
    }
}

// Books each loss twice, by victim (enemy or object) and by source (tower or unattributed). A call
// that removes no life is dropped whole, even with `killed` set.
void BattleStats::lifeRemoved(bool isEnemy, double life, bool killed)
{
    if (life <= 0) {
        return;
    }
    (isEnemy ? m_enemyLifeLost : m_objectLifeLost) += life;
    if (killed) {
        ++(isEnemy ? m_enemiesKilled : m_objectsDestroyed);
    }
    const int index = currentSource();
    // A credit scope accepts whatever number it is given, so the upper end is checked too.
    if (index < 0 || index >= static_cast<int>(m_towers.size())) {
        m_unattributedDamage += life;
        if (killed && isEnemy) {
            ++m_unattributedKills;
        }
        return;
    }
    TowerEntry& entry = m_towers[static_cast<std::size_t>(index)];
    entry.damage += life;
    // A destroyed map object gives its tower damage but no kill, so enemiesKilled equals the
    // towers' kills plus the unattributed ones.
    if (killed && isEnemy) {
        ++entry.kills;
    }
}

void BattleStats::cashEarned(CashSource source, int amount)
{
    m_cash[source] += amount;
}

void BattleStats::livesLost(int wave, int lives)
{
    if (lives > 0) {
        m_livesLostByWave[wave] += lives;
    }
}

// Seconds add up per call, overlapping or not: two slows of 2 seconds give 4.
void BattleStats::debuffApplied(Debuff debuff, float seconds)
{
    if (seconds > 0) {
        m_debuffSeconds[debuff] += static_cast<double>(seconds);
    }
}

// Sold towers still count, unattributed damage and kills do not. `earned` already holds the sale
// prices, so adding `returned` to it would count them twice.
BattleStats::Totals BattleStats::totals() const
{
    Totals totals;
    for (const TowerEntry& entry : m_towers) {
        totals.damage += entry.damage;
        totals.kills += entry.kills;
        totals.shots += entry.shots;
        totals.supers += entry.supers;
        totals.spent += entry.spent;
        totals.returned += entry.returned;
    }
    for (const auto& [source, amount] : m_cash) {
        totals.earned += amount;
    }
    return totals;
}

engine::JsonValue BattleStats::toJson(float finalCash) const
{
    using engine::JsonValue;
    JsonValue towers = JsonValue::array();
    for (const TowerEntry& entry : m_towers) {
        JsonValue item = JsonValue::object();
        item.set("cell", entry.cell);
        item.set("id", entry.id);
        setCounts(item, entry);
        item.set("standing", entry.standing);
        towers.push(std::move(item));
    }
    JsonValue cash = JsonValue::object();
    // Walks a fixed list instead of the map, so a source that paid nothing still appears, as 0.
    for (CashSource source :
         {CashSource::kills, CashSource::objects, CashSource::bank, CashSource::bonus, CashSource::sales}) {
        const auto found = m_cash.find(source);
        cash.set(cashSourceName(source), found == m_cash.end() ? 0 : found->second);
    }
    JsonValue lives = JsonValue::object();
    // Unlike the cash sources, only waves that cost lives appear.
    for (const auto& [wave, lost] : m_livesLostByWave) {
        lives.set(std::to_string(wave), lost);
    }
    JsonValue debuffs = JsonValue::object();
    for (const auto& [debuff, name] : {std::pair{Debuff::slow, "slow"}, std::pair{Debuff::stun, "stun"},
                                       std::pair{Debuff::weakness, "weakness"}}) {
        const auto found = m_debuffSeconds.find(debuff);
        debuffs.set(name, found == m_debuffSeconds.end() ? 0.0 : found->second);
    }
    const Totals sum = totals();
    JsonValue total = JsonValue::object();
    setCounts(total, sum);
    total.set("earned", sum.earned);
    total.set("unattributedDamage", m_unattributedDamage);
    total.set("unattributedKills", m_unattributedKills);
    total.set("enemyLifeLost", m_enemyLifeLost);
    total.set("objectLifeLost", m_objectLifeLost);
    total.set("enemiesKilled", m_enemiesKilled);
    total.set("objectsDestroyed", m_objectsDestroyed);
    total.set("startCash", m_startCash);
    total.set("finalCash", finalCash);

    JsonValue stats = JsonValue::object();
    stats.set("towers", std::move(towers));
    stats.set("cash", std::move(cash));
    stats.set("livesLostByWave", std::move(lives));
    stats.set("debuffSeconds", std::move(debuffs));
    stats.set("totals", std::move(total));
    return stats;
}

std::vector<std::pair<std::string, std::string>> BattleStats::endLineTotals() const
{
    const Totals sum = totals();
    return {{"damage", decimal(sum.damage)},       {"kills", std::to_string(sum.kills)},
            {"shots", std::to_string(sum.shots)},  {"supers", std::to_string(sum.supers)},
            {"spent", std::to_string(sum.spent)},  {"returned", std::to_string(sum.returned)},
            {"earned", std::to_string(sum.earned)}};
}
