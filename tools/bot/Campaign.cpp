#include "tools/bot/Campaign.h"

#include "engine/core/MenuItem.h"
#include "game/data/SaveKeys.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuTables.h"
#include "game/menus/StoreScene.h"
#include "game/menus/TowerChoose.h"
#include "tools/bot/BotStage.h"
#include "tools/bot/Levels.h"
#include "tools/bot/Workers.h"

#include <algorithm>

namespace bot {

using engine::JsonValue;

namespace {

constexpr int kMaxSlots = 7;
// A lost level is tried this many times in all; each retry plays on another seed.
constexpr int kAttempts = 3;
constexpr std::uint32_t kRetrySeedStep = 100;

// The diamonds a shopping trip spent between two collections, at the game's prices.
int spent(const Collection& before, const Collection& after)
{
    int total = 0;
    for (int id : after.owned) {
        if (std::find(before.owned.begin(), before.owned.end(), id) == before.owned.end()) {
            total += towerDiamondPriceTable(id);
        }
    }
    for (std::size_t id = 0; id < after.traits.size(); ++id) {
        for (int level = before.traits[id]; level < after.traits[id]; ++level) {
            total += upgradeCostTable(level);
        }
    }
    for (int slot = before.slots; slot < after.slots; ++slot) {
        total += loadoutSlotPrice(slot);
    }
    return total;
}

Collection collectionFromSave()
{
    Collection c;
    c.owned.clear();
    for (int id = 1; id <= kTowerTypeCount; ++id) {
        if (loadDataByKey(saveKeyTowerOwned(id)) == 1) {
            c.owned.push_back(id);
        }
        c.traits[static_cast<std::size_t>(id)] = std::clamp(loadDataByKey(saveKeyTraitLevel(id)), 0, 3);
    }
    c.slots = std::clamp(loadDataByKey(kSaveKeyLoadoutSlots), 1, kMaxSlots);
    c.diamonds = loadDataByKey(kSaveKeyDiamonds);
    return c;
}

// Presses a button of the screen that is up, as its own menu item would.
template <typename Screen> bool press(BotStage& stage, const char* screen, std::intptr_t carried)
{
    std::string error;
    if (!stage.run(std::string("goto ") + screen, error) || !stage.frames(2, error)) {
        return false;
    }
    Screen* layer = dynamic_cast<Screen*>(stage.firstLayer());
    if (!layer) {
        return false;
    }
    engine::MenuItem* item = engine::MenuItem::create();
    item->setUserData(carried);
    layer->cellButtonClick(item);
    return stage.frames(1, error);
}

// One shopping trip between levels, in a fresh process on the campaign's save. `mostBuilt`
// ranks the tower types by how often the campaign built them.
std::map<std::string, std::string> shop(const std::map<std::string, std::string>& save,
                                        const GameFiles& files, const std::vector<int>& mostBuilt,
                                        Collection& after)
{
    BotStage::Options o;
    o.assets = files.assets;
    o.store = save;
    BotStage stage(o);
    std::string error;
    if (!stage.start(error) || !stage.frames(2, error)) {
        after = Collection::fresh();
        return save;
    }
    // Types first: a new type opens new plans, and the game's rewards barely pay for them. Only
    // a campaign that owns every type buys slots (to take more of them into a battle) and traits.
    for (int guard = 0; guard < 64; ++guard) {
        const Collection c = collectionFromSave();
        int nextType = 0;
        for (int id = 1; id <= kTowerTypeCount && !nextType; ++id) {
            if (std::find(c.owned.begin(), c.owned.end(), id) == c.owned.end()) {
                nextType = id;
            }
        }
        if (nextType) {
            if (c.diamonds < towerDiamondPriceTable(nextType)) {
                break;
            }
            press<StoreScene>(stage, "store", nextType - 1);
        } else if (c.slots < kMaxSlots && c.diamonds >= loadoutSlotPrice(c.slots)) {
            press<TowerChoose>(stage, "loadout", c.slots);
        } else {
            int pick = 0;
            for (int id : mostBuilt) {
                const int level = c.traits[static_cast<std::size_t>(id)];
                if (!pick && level < kMaxTraitLevel && c.diamonds >= upgradeCostTable(level)) {
                    pick = id;
                }
            }
            if (!pick) {
                break;
            }
            press<StoreScene>(stage, "store", pick - 1);
        }
        if (collectionFromSave().diamonds == c.diamonds) {
            break; // the screen refused the purchase: nothing more to do on this trip
        }
    }
    after = collectionFromSave();
    return stage.storeEntries();
}

} // namespace

std::vector<Campaign::Stop> Campaign::run(const Levels& levels, const GameFiles& files, std::uint32_t seed,
                                          const std::function<void(const Stop&)>& progress,
                                          const Arrival& arrival)
{
    std::vector<Stop> stops;
    std::map<std::string, std::string> save;
    std::map<int, int> builtCount;
    for (const auto& [key, design] : levels.all()) {
        Stop stop;
        stop.theme = key.first;
        stop.level = key.second;
        std::vector<int> mostBuilt;
        for (const auto& [id, n] : builtCount) {
            mostBuilt.push_back(id);
        }
        std::stable_sort(mostBuilt.begin(), mostBuilt.end(),
                         [&](int a, int b) { return builtCount[a] > builtCount[b]; });
        // The shop runs in a process of its own; its text is the save and the collection.
        const std::string shopped = Workers::run(1, 1, [&](std::size_t) {
            Collection c;
            const std::map<std::string, std::string> after = shop(save, files, mostBuilt, c);
            JsonValue store = JsonValue::object();
            for (const auto& [k, v] : after) {
                store.set(k, v);
            }
            return JsonValue::object({{"store", store}, {"collection", c.toJson()}}).dump();
        })[0];
        if (const auto json = JsonValue::parse(shopped)) {
            if (const JsonValue* s = json->find("store")) {
                save.clear();
                for (const auto& [k, v] : s->members()) {
                    save[k] = v.asString();
                }
            }
            if (const JsonValue* c = json->find("collection")) {
                stop.collection = Collection::fromJson(*c);
            }
        }
        if (arrival) {
            arrival(stop);
        }
        for (int difficulty : {1, 0, 2}) {
            // A lost level is played again, as a player would, until it is won or the player
            // gives up on it; the replays earn what they earn (the pass reward, dropped diamonds).
            // The first attempt is the one the campaign reports.
            int attempts = 0;
            PlayResult first;
            for (bool won = false; !won && attempts < kAttempts; ++attempts) {
                PlayRequest r = Profiles::requests("campaign", stop.theme, stop.level, difficulty,
                                                   seed + kRetrySeedStep * attempts, nullptr)[0];
                r.collection = stop.collection;
                r.loadout = Profiles::loadoutOf(stop.collection);
                r.choice = Planner::sensible(r.loadout);
                r.store = save;
                r.keepStore = true;
                const std::string text = Workers::run(
                    1, 1, [&](std::size_t) { return playHere(r, levels, files).toJson().dump(); })[0];
                const auto json = JsonValue::parse(text);
                PlayResult result = json ? PlayResult::fromJson(*json) : PlayResult{};
                if (!result.store.empty()) {
                    save = result.store;
                }
                for (int id : result.outcome.towers) {
                    ++builtCount[id];
                }
                result.store.clear();
                won = result.outcome.finished && result.outcome.won;
                if (attempts == 0) {
                    first = result;
                }
            }
            stop.plays.push_back(first);
            stop.attempts.push_back(attempts);
        }
        if (progress) {
            progress(stop);
        }
        stops.push_back(stop);
    }
    return stops;
}

CollectionTable Campaign::table(const std::vector<Stop>& stops)
{
    CollectionTable t;
    for (const Stop& s : stops) {
        t[{s.theme, s.level}] = s.collection;
    }
    return t;
}

JsonValue Campaign::toJson(const std::vector<Stop>& stops)
{
    JsonValue list = JsonValue::array();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const Stop& s = stops[i];
        JsonValue lives = JsonValue::array();
        for (const PlayResult& p : s.plays) {
            lives.push(p.outcome.lives);
        }
        JsonValue attempts = JsonValue::array();
        for (int a : s.attempts) {
            attempts.push(a);
        }
        JsonValue entry = JsonValue::object({{"theme", s.theme},
                                             {"level", s.level},
                                             {"collection", s.collection.toJson()},
                                             {"lives", lives},
                                             {"attempts", attempts}});
        // What this level's plays brought in: the next arrival's diamonds and what was spent
        // on the way there (the last level's is unknown: nothing follows it).
        if (i + 1 < stops.size()) {
            const Collection& next = stops[i + 1].collection;
            entry.set("earned", next.diamonds + spent(s.collection, next) - s.collection.diamonds);
        }
        list.push(entry);
    }
    return JsonValue::object({{"levels", list}});
}

CollectionTable Campaign::tableFromJson(const JsonValue& json)
{
    CollectionTable t;
    if (const JsonValue* list = json.find("levels")) {
        for (const JsonValue& s : list->items()) {
            const JsonValue* theme = s.find("theme");
            const JsonValue* level = s.find("level");
            const JsonValue* c = s.find("collection");
            if (theme && level && c) {
                t[{static_cast<int>(theme->asNumber()), static_cast<int>(level->asNumber())}] =
                    Collection::fromJson(*c);
            }
        }
    }
    return t;
}

} // namespace bot
