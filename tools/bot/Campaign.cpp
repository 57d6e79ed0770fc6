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
    bool traitNext = false;
    for (int guard = 0; guard < 64; ++guard) {
        const Collection c = collectionFromSave();
        int nextType = 0;
        for (int id = 1; id <= kTowerTypeCount && !nextType; ++id) {
            if (std::find(c.owned.begin(), c.owned.end(), id) == c.owned.end()) {
                nextType = id;
            }
        }
        const int slot = c.slots;
        if (slot<kMaxSlots&& static_cast<int>(c.owned.size())> slot && c.diamonds >= loadoutSlotPrice(slot)) {
            press<TowerChoose>(stage, "loadout", slot);
            continue;
        }
        if (traitNext) {
            int pick = 0;
            for (int id : mostBuilt) {
                const int level = c.traits[static_cast<std::size_t>(id)];
                if (std::find(c.owned.begin(), c.owned.end(), id) != c.owned.end() &&
                    level < kMaxTraitLevel) {
                    pick = id;
                    break;
                }
            }
            traitNext = false;
            if (pick && c.diamonds >= upgradeCostTable(c.traits[static_cast<std::size_t>(pick)])) {
                press<StoreScene>(stage, "store", pick - 1);
                continue;
            }
        }
        if (nextType && c.diamonds >= towerDiamondPriceTable(nextType)) {
            press<StoreScene>(stage, "store", nextType - 1);
            traitNext = true;
            continue;
        }
        if (!nextType) {
            // Every type is owned: the rest goes into traits.
            traitNext = true;
            const int before = c.diamonds;
            for (int id : mostBuilt) {
                if (c.traits[static_cast<std::size_t>(id)] < kMaxTraitLevel &&
                    c.diamonds >= upgradeCostTable(c.traits[static_cast<std::size_t>(id)])) {
                    press<StoreScene>(stage, "store", id - 1);
                    break;
                }
            }
            if (collectionFromSave().diamonds != before) {
                continue;
            }
        }
        break;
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
            PlayRequest r =
                Profiles::requests("campaign", stop.theme, stop.level, difficulty, seed, nullptr)[0];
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
            stop.plays.push_back(result);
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
    for (const Stop& s : stops) {
        JsonValue lives = JsonValue::array();
        for (const PlayResult& p : s.plays) {
            lives.push(p.outcome.lives);
        }
        list.push(JsonValue::object({{"theme", s.theme},
                                     {"level", s.level},
                                     {"collection", s.collection.toJson()},
                                     {"lives", lives}}));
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
