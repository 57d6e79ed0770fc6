/*
 * Plays one battle by sending harness lines to a BotStage and reading the "battle" state section
 * back as JSON. Player sets up the save and opens the level, then looks at the field every few
 * frames, buys the next steps of the plan through the tower menu and moves the focus target.
 * Decisions rest on snapshots, so a snapshot is taken again after a tap whose effect matters. A
 * failed harness line leaves its message in m_outcome.error, which is how the main loop tells a
 * broken run from a purchase that merely missed. The battle ends in finish() or fail(), which both
 * return m_outcome.
 */
#include "tools/bot/BattleBot.h"

#include "game/data/Globals.h"
#include "game/data/SaveKeys.h"
#include "game/data/TowerCatalogue.h"
#include "game/services/BattleLink.h"
#include "tools/bot/BotStage.h"
#include "tools/bot/MenuGeometry.h"
#include "tools/levelgen/MapGrid.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace bot {

using engine::JsonValue;

namespace {

// The main loop advances by this many frames, so every wait between looks is a multiple of it.
constexpr int kFramesPerLook = 10;       // a player glances at the cash six times a second
// Counted in looks, not frames: 3 looks of 10 frames put a focus look at frames 0, 30, 60 and so
// on.
constexpr int kLooksPerFocus = 3;        // and looks over the whole field twice a second
constexpr int kCountdownFrames = 218;    // the start countdown, with a frame to spare
// 144000 frames, which is 14400 looks; the frames that taps use are not counted against it.
constexpr int kMaxFrames = 60 * 60 * 40; // a battle that has not ended by then never will
constexpr int kMaxMisses = 40;           // taps that keep missing a purchase give it up
constexpr double kEnemyClearance = 34;   // points between a tap and a walking enemy

// A missing key and a value of another kind both give the fallback, so callers pick one that
// cannot pass for real data, such as -1 for a cell.
double number(const JsonValue& v, const char* key, double fallback = 0)
{
    const JsonValue* found = v.find(key);
    return found && found->kind() == JsonValue::Kind::number ? found->asNumber() : fallback;
}

// A missing key or a value that is not a boolean reads as false.
bool flag(const JsonValue& v, const char* key)
{
    const JsonValue* found = v.find(key);
    return found && found->kind() == JsonValue::Kind::boolean && found->asBoolean();
}

// Matches the cell and the id together, so another type standing on the cell does not count. The
// -1 for "no such tower" differs from every real level, as levels start at 0.
int towerLevelAt(const JsonValue& battle, int cell, int id)
{
    if (const JsonValue* towers = battle.find("towers")) {
        for (const JsonValue& t : towers->items()) {
            if (static_cast<int>(number(t, "cell", -1)) == cell && static_cast<int>(number(t, "id")) == id) {
                return static_cast<int>(number(t, "level"));
            }
        }
    }
    return -1;
}

// Harness taps are sent in whole points: 120.5 and 88.2 become "tap 121 88".
std::string tapLine(TapPoint p)
{
    return "tap " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}

// Holds the state of a single battle: the purchases made, the boss taps used and the outcome so
// far. It keeps references to the stage and the options, so both must outlive it.
class Player
{
public:
    Player(BotStage& stage, const BattleBot::Options& o) : m_stage(stage), m_o(o)
    {
        // The map pointer is dereferenced here, so the options must carry a map. The path cells
        // are worked out once because buy() needs them for every cell tap.
        const levelgen::MapGrid grid(*o.map);
        for (int c = 0; c < levelgen::kCellCount; ++c) {
            m_pathCells[c] = grid.isPath(c);
        }
    }

    PlayOutcome play()
    {
        if (!start()) {
            return m_outcome;
        }
        // Index of the first plan step not yet bought or given up; it only moves forward, so the
        // plan's order is kept.
        std::size_t next = 0;
        int misses = 0;
        for (int frame = 0; frame < kMaxFrames; frame += kFramesPerLook) {
            // A glance at the cash and the end panel is cheap; the whole field is looked at
            // when a purchase is due, and for the focus target every few glances.
            const bool due = next < m_o.plan.steps.size() && currentCash >= m_o.plan.steps[next].price;
            // With useFocus off, the field is read only for a due purchase or the end of the
            // level.
            const bool focusLook = m_o.useFocus && (frame / kFramesPerLook) % kLooksPerFocus == 0;
            // Nothing to buy, no focus turn and no end panel: let the frames pass without building
            // the JSON section.
            if (!due && !focusLook && !BattleLink::isLevelOver()) {
                if (!frames(kFramesPerLook)) {
                    return m_outcome;
                }
                continue;
            }
            // A null section means that no battle is registered any more, so there is nothing left
            // to play.
            JsonValue battle = m_stage.section("battle");
            if (battle.isNull()) {
                return fail("the battle went away");
            }
            if (flag(battle, "levelOver")) {
                return finish(battle);
            }
            // Every purchase the cash allows now, in the plan's order.
            while (next < m_o.plan.steps.size() && number(battle, "cash") >= m_o.plan.steps[next].price) {
                const PlanStep& step = m_o.plan.steps[next];
                if (!buy(step, battle)) {
                    // buy() returns false for a miss and for a failed harness line alike; only the
                    // latter fills the error, and it ends the play.
                    if (!m_outcome.error.empty()) {
                        return m_outcome;
                    }
                    // A missed step is tried again at the next look. The first 40 misses in a row
                    // keep the step; the 41st skips it and starts the count anew for the next one.
                    if (++misses > kMaxMisses) {
                        ++next, misses = 0; // the cell cannot be had; go on with the rest
                    }
                    break;
                }
                misses = 0;
                ++next;
                // The purchase changed the cash, so the loop condition needs a new snapshot before
                // it judges the next price.
                battle = m_stage.section("battle");
                if (flag(battle, "levelOver")) {
                    return finish(battle);
                }
            }
            if (m_o.useFocus && !flag(battle, "levelOver")) {
                focus(battle);
            }
            if (!frames(kFramesPerLook)) {
                return m_outcome;
            }
        }
        return fail("the battle did not end");
    }

private:
    // Collects all the lines first and then runs them in order, stopping at the first that fails.
    // The save entries come before "goto battle", so they are in place when the battle opens.
    bool start()
    {
        std::vector<std::string> setup{"frames 2"};
        for (const std::string& line : m_o.collection.saveLines()) {
            setup.push_back(line);
        }
        setup.push_back("save set " + std::to_string(kSaveKeyChosenTheme) + " " + std::to_string(m_o.theme));
        setup.push_back("save set " + std::to_string(saveKeyChosenLevel(m_o.theme)) + " " +
                        std::to_string(m_o.level));
        setup.push_back("save set " + std::to_string(kSaveKeyDifficulty) + " " +
                        std::to_string(m_o.difficulty));
        // The start hint has been seen, so the countdown starts at once.
        setup.push_back("save set " + std::to_string(saveKeyHintConfirmed(m_o.theme)) + " 1");
        // Joins the ids with commas: 1, 4 and 7 become "1,4,7". An empty loadout sends no line at
        // all.
        std::string loadout;
        for (int id : m_o.loadout) {
            loadout += (loadout.empty() ? "" : ",") + std::to_string(id);
        }
        if (!loadout.empty()) {
            setup.push_back("loadout " + loadout);
        }
        setup.push_back("goto battle");
        setup.push_back("frames 2");
        setup.push_back("frames " + std::to_string(kCountdownFrames));
        // Checks that the countdown is really over before the first press; if input is still off,
        // the start fails here with a clear message.
        setup.push_back("expect state /battle/inputEnabled true");
        setup.push_back("press x1.png");
        setup.push_back("frames 1");
        // Confirms that the press took effect, so the whole battle is known to run at double
        // speed.
        setup.push_back("expect state /director/timeScale 2");
        for (const std::string& line : setup) {
            if (!run(line)) {
                return false;
            }
        }
        return true;
    }

    // The error quotes the line, so the outcome shows which step of the script failed.
    bool run(const std::string& line)
    {
        std::string error;
        if (!m_stage.run(line, error)) {
            m_outcome.error = "\"" + line + "\": " + error;
            return false;
        }
        return true;
    }

    bool frames(int n)
    {
        std::string error;
        if (!m_stage.frames(n, error)) {
            m_outcome.error = error;
            return false;
        }
        return true;
    }

    // The extra frame lets the game act on the tap before the state is read again.
    bool tap(TapPoint p) { return run(tapLine(p)) && frames(1); }

    PlayOutcome fail(const std::string& why)
    {
        m_outcome.error = why;
        return m_outcome;
    }

    // A battle counts as won when lives remain: 3 lives is a win, 0 is a finished but lost battle.
    // m_built is a set, so the ids come out ascending and without repeats.
    PlayOutcome finish(const JsonValue& battle)
    {
        m_outcome.finished = true;
        m_outcome.lives = static_cast<int>(number(battle, "lives"));
        m_outcome.won = m_outcome.lives > 0;
        m_outcome.wave = static_cast<int>(number(battle, "waveShown"));
        m_outcome.waves = static_cast<int>(number(battle, "waveCount"));
        m_outcome.towers.assign(m_built.begin(), m_built.end());
        // These two lines also go into the kept script, so a replay of it checks that it reaches
        // the same end with the same lives.
        m_stage.run("expect state /battle/levelOver true", m_outcome.error);
        m_stage.run("expect state /battle/lives " + std::to_string(m_outcome.lives), m_outcome.error);
        return m_outcome;
    }

    // True when no walking enemy is close enough to a point to take its tap.
    static bool clearOfEnemies(const JsonValue& battle, TapPoint p)
    {
        if (const JsonValue* enemies = battle.find("enemies")) {
            for (const JsonValue& e : enemies->items()) {
                // The distance must be below the limit to block: an enemy 30 across and 16 up is
                // exactly 34 points away and leaves the point clear.
                if (!flag(e, "isDead") &&
                    std::hypot(number(e, "x") - p.x, number(e, "y") - p.y) < kEnemyClearance) {
                    return false;
                }
            }
        }
        return true;
    }

    // Opens the menu of the step's cell, presses the matching button and returns true only once
    // the tower stands there at the step's level. False with no error set is a miss, which play()
    // tries again later.
    bool buy(const PlanStep& step, const JsonValue& before)
    {
        const auto open = MenuGeometry::cellTap(step.cell, m_pathCells);
        if (!open) {
            return false;
        }
        // A menu left open is closed first, so that the next tap can open the one for this cell.
        if (!before.find("towerMenu")->isNull() && !tap(MenuGeometry::closeTap())) {
            return false;
        }
        // The cell is not tapped while an enemy is near it; a later look finds the enemy moved on.
        if (!clearOfEnemies(before, *open)) {
            return false;
        }
        // Noted before the tap, so the comment stands above the taps it explains in the script.
        m_stage.note((step.kind == PlanStep::Kind::build ? "build tower " : "upgrade tower ") +
                     std::to_string(step.towerId) + " on cell " + std::to_string(step.cell) + " to level " +
                     std::to_string(step.level));
        if (!tap(*open)) {
            return false;
        }
        const JsonValue battle = m_stage.section("battle");
        const JsonValue* menu = battle.find("towerMenu");
        if (!menu || menu->isNull() || static_cast<int>(number(*menu, "cell", -1)) != step.cell) {
            return false; // an enemy took the tap, or the level just ended
        }
        // Stays empty unless the menu offers the purchase: a build entry must have the right id
        // and be affordable, an upgrade button must be visible.
        std::optional<TapPoint> press;
        if (step.kind == PlanStep::Kind::build) {
            if (const JsonValue* entries = menu->find("entries")) {
                for (const JsonValue& e : entries->items()) {
                    if (static_cast<int>(number(e, "id")) == step.towerId && flag(e, "affordable")) {
                        press = TapPoint{number(e, "x"), number(e, "y")};
                    }
                }
            }
        } else if (const JsonValue* up = menu->find("upgrade"); up && flag(*up, "visible")) {
            press = TapPoint{number(*up, "x"), number(*up, "y")};
        }
        if (!press) {
            // Closes the menu, as focus() does nothing while one is open.
            tap(MenuGeometry::closeTap());
            return false;
        }
        if (!tap(*press)) {
            return false;
        }
        // The press alone proves nothing; the new snapshot must show this type on this cell at the
        // expected level.
        if (towerLevelAt(m_stage.section("battle"), step.cell, step.towerId) != step.level) {
            return false;
        }
        m_built.insert(step.towerId);
        return true;
    }

    // Which map object a target entry is, by the cell under its middle.
    const levelgen::MapObjectDesign* designOf(const JsonValue& object) const
    {
        // The middle, not the corner, picks the cell: x 100 with width 80 gives 140.
        const TapPoint middle{number(object, "x") + number(object, "width") / 2,
                              number(object, "y") + number(object, "height") / 2};
        const int cell = MenuGeometry::cellAt(middle);
        for (const levelgen::MapObjectDesign& d : m_o.map->objects) {
            for (int c : d.rect.cells()) {
                if (c == cell) {
                    return &d;
                }
            }
        }
        return nullptr;
    }

    // The range is in cells and is turned into points by the cell width, measured from the tower's
    // cell centre; a point exactly at the range is in reach.
    bool inReachOfATower(const JsonValue& battle, TapPoint p) const
    {
        if (const JsonValue* towers = battle.find("towers")) {
            for (const JsonValue& t : towers->items()) {
                const int id = static_cast<int>(number(t, "id"));
                const int level = static_cast<int>(number(t, "level"));
                const TapPoint c = MenuGeometry::cellCentre(static_cast<int>(number(t, "cell")));
                const double reach = TowerCatalogue::rangeInCells(id, level) * MenuGeometry::kCellWidth;
                if (std::hypot(c.x - p.x, c.y - p.y) <= reach) {
                    return true;
                }
            }
        }
        return false;
    }

    // Bosses first while they walk; map objects that pay or drop towers while the road is clear.
    void focus(const JsonValue& battle)
    {
        const JsonValue* focus = battle.find("focus");
        // As used below, kind 0 is no target, 1 an enemy and 2 a map object; index is the place in
        // the matching list, -1 when there is none.
        const int kind = focus && !focus->isNull() ? static_cast<int>(number(*focus, "targetKind")) : 0;
        const int index = focus && !focus->isNull() ? static_cast<int>(number(*focus, "index", -1)) : -1;
        const JsonValue* enemies = battle.find("enemies");
        const JsonValue* objects = battle.find("mapObjects");
        if (!battle.find("towerMenu")->isNull()) {
            return;
        }
        bool walking = false;
        int boss = -1;
        if (enemies) {
            for (std::size_t i = 0; i < enemies->items().size(); ++i) {
                const JsonValue& e = enemies->items()[i];
                if (!flag(e, "isDead")) {
                    walking = true;
                    if (flag(e, "isBoss") && boss < 0) {
                        boss = static_cast<int>(i);
                    }
                }
            }
        }
        if (boss >= 0) {
            // The index is checked against the list before it is used. Any boss as target is
            // enough, so with two on the road the focus does not jump between them.
            const bool onBoss = kind == 1 && index >= 0 && enemies &&
                                static_cast<std::size_t>(index) < enemies->items().size() &&
                                flag(enemies->items()[static_cast<std::size_t>(index)], "isBoss");
            const JsonValue& e = enemies->items()[static_cast<std::size_t>(boss)];
            const TapPoint p{number(e, "x"), number(e, "y")};
            // Taps only while y lies strictly between 0 and 440, and at most 60 times in a battle,
            // so a boss that never takes the focus cannot draw taps forever.
            if (!onBoss && p.y > 0 && p.y < 440 && m_bossTaps < 60) {
                ++m_bossTaps;
                m_stage.note("the boss is the focus target");
                tap(p);
            }
            // Leaves even without a tap: while a boss walks, objects are not considered.
            return;
        }
        if (walking) {
            // Enemies on the road come before any object: clear an object focus.
            if (kind == 2 && objects && index >= 0 &&
                static_cast<std::size_t>(index) < objects->items().size()) {
                const JsonValue& o = objects->items()[static_cast<std::size_t>(index)];
                const TapPoint p{number(o, "x") + number(o, "width") / 2,
                                 number(o, "y") + number(o, "height") / 2};
                // A second tap on the focused object clears it, but an enemy near its middle could
                // take that tap and become the target instead.
                if (clearOfEnemies(battle, p)) {
                    m_stage.note("enemies come: the object is no longer the focus target");
                    tap(p);
                }
            }
            return;
        }
        // An existing target is left alone, since tapping a focused object again would clear it.
        if (kind != 0 || !objects) {
            return;
        }
        for (const JsonValue& o : objects->items()) {
            if (number(o, "life") <= 0) {
                continue;
            }
            // What an object pays or drops is read from the map design, so an object that matches
            // no design is passed over.
            const levelgen::MapObjectDesign* d = designOf(o);
            if (!d || (d->cash <= 0 && d->dropChance <= 0)) {
                continue;
            }
            const TapPoint p{number(o, "x") + number(o, "width") / 2,
                             number(o, "y") + number(o, "height") / 2};
            // An object beyond every tower's range would hold the focus without being shot at. The
            // first one in reach gets the only tap of this look.
            if (inReachOfATower(battle, p)) {
                m_stage.note("the road is clear: a map object is the focus target");
                tap(p);
                return;
            }
        }
    }

    BotStage& m_stage;
    const BattleBot::Options& m_o;
    bool m_pathCells[levelgen::kCellCount] = {};
    PlayOutcome m_outcome;
    std::set<int> m_built;
    int m_bossTaps = 0;
};

} // namespace

// Makes a new Player for each call, so the miss and boss tap counts start at zero. The stage must
// already have been started.
PlayOutcome BattleBot::play(BotStage& stage, const Options& options)
{
    Player player(stage, options);
    return player.play();
}

} // namespace bot
