#include "game/app/GameAutomation.h"

#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/JsonValue.h"
#include "game/data/DecimalText.h"
#include "game/data/Globals.h"
#include "game/data/SaveBatch.h"
#include "game/data/SaveStatus.h"
#include "game/data/SaveStore.h"
#include "game/menus/MenuAutomation.h"
#include "game/services/SceneControl.h"
#include "game/world/BattleWorld.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace {

using engine::AutomationRegistry;
using engine::JsonValue;

// The dump is JSON text: bytes outside printable ASCII (a corrupt or absent loadout decodes to
// such bytes) are shown as "?".
std::string printable(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        shown += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    return shown;
}

JsonValue idList(const std::vector<int>& ids)
{
    JsonValue list = JsonValue::array();
    for (int id : ids) {
        list.push(id);
    }
    return list;
}

// A run of save lines in a script (the set-up of a test) reaches the disk in one flush of the
// store, at its last line, instead of one flush (and its wait for the disk) per line.
std::optional<SaveBatch>& scriptSaves()
{
    static std::optional<SaveBatch> batch;
    return batch;
}

// Ends the run's batch unless the next line saves too; false when the values did not reach the disk.
bool finishScriptSaves(const AutomationRegistry::Invocation& call, bool failed)
{
    std::optional<SaveBatch>& batch = scriptSaves();
    if (!batch || (call.followedBySame && !failed)) {
        return true;
    }
    const bool saved = batch->commit();
    batch.reset();
    return saved;
}

bool runSaveCommand(AutomationRegistry::Invocation& call)
{
    const auto& words = call.words;
    int key = 0;
    if (words.size() >= 3 && !parseWholeInt(words[2], key)) {
        call.error = "save: KEY must be a whole number, not '" + words[2] + "'";
        return false;
    }
    if (words.size() == 4 && words[1] == "set") {
        int value = 0;
        if (!parseWholeInt(words[3], value)) {
            call.error = "save set: NUMBER must be a whole number, not '" + words[3] + "'";
            return false;
        }
        if (!saveDataByKeyValue(key, value) || !finishScriptSaves(call, false)) {
            call.error =
                "save set: the value is kept in memory but was not saved: " + SaveStatus::lastError();
            return false;
        }
        return true;
    }
    if (words.size() >= 3 && words[1] == "set-text") {
        if (!saveTextByKey(key, call.restAfter(3)) || !finishScriptSaves(call, false)) {
            call.error =
                "save set-text: the value is kept in memory but was not saved: " + SaveStatus::lastError();
            return false;
        }
        return true;
    }
    if (words.size() == 3 && words[1] == "get") {
        call.out << loadDataByKey(key) << "\n";
        if (!finishScriptSaves(call, false)) {
            call.error = "save get: the values set before it are kept in memory but were not saved: " +
                         SaveStatus::lastError();
            return false;
        }
        return true;
    }
    call.error = "usage: save set KEY NUMBER | save set-text KEY TEXT | save get KEY";
    return false;
}

bool saveCommand(AutomationRegistry::Invocation& call)
{
    if (call.followedBySame && !scriptSaves()) {
        scriptSaves().emplace();
    }
    const bool ok = runSaveCommand(call);
    if (!ok) {
        // The script stops here: what the run saved so far is not left waiting.
        finishScriptSaves(call, true);
    }
    return ok;
}

// The screens "goto" reaches, by the name scripts use.
struct Destination
{
    const char* name;
    void (*go)();
};
const Destination kDestinations[] = {
    {"main", &SceneControl::goToMain},           {"theme", &SceneControl::goToThemeChoose},
    {"level", &SceneControl::goToLevelChoose},   {"store", &SceneControl::goToStore},
    {"loadout", &SceneControl::goToTowerChoose}, {"difficulty", &SceneControl::goToDiffcultChoose},
    {"battle", &SceneControl::goToBattle},
};

std::string gotoUsage()
{
    std::string usage = "goto ";
    for (const Destination& destination : kDestinations) {
        usage += std::string(&destination == kDestinations ? "" : "|") + destination.name;
    }
    return usage;
}

bool gotoCommand(AutomationRegistry::Invocation& call)
{
    if (call.words.size() == 2) {
        for (const Destination& destination : kDestinations) {
            if (call.words[1] == destination.name) {
                destination.go();
                return true;
            }
        }
    }
    call.error = "usage: " + gotoUsage();
    return false;
}

bool loadoutCommand(AutomationRegistry::Invocation& call)
{
    if (call.words.size() != 2) {
        call.error = "usage: loadout ID,ID,... (tower ids 1 to 19)";
        return false;
    }
    std::vector<int> ids;
    std::stringstream list(call.words[1]);
    std::string item;
    while (std::getline(list, item, ',')) {
        int id = 0;
        if (!parseWholeInt(item, id) || id < 1 || id > kTowerTypeCount) {
            call.error = "loadout: '" + item + "' is not a tower id (1 to 19)";
            return false;
        }
        ids.push_back(id);
    }
    selectedTowerToBattle = ids;
    return true;
}

JsonValue saveSection()
{
    JsonValue numbers = JsonValue::object();
    for (int key : storedSaveKeys()) {
        // The loadout is a text; it has a section of its own.
        if (key != kSaveKeyLastLoadout) {
            numbers.set(std::to_string(key), loadDataByKey(key));
        }
    }
    return numbers;
}

JsonValue saveTextSection()
{
    JsonValue texts = JsonValue::object();
    if (const auto loadout = loadTextByKey(kSaveKeyLastLoadout)) {
        texts.set(std::to_string(kSaveKeyLastLoadout), printable(*loadout));
    }
    return texts;
}

JsonValue globalsSection()
{
    JsonValue globals = JsonValue::object();
    globals.set("currentCash", currentCash);
    globals.set("isInBattle", isInBattle);
    globals.set("isChinese", isChinese);
    globals.set("CELL_WIDTH", BattleWorld::current().grid().cellWidth());
    globals.set("CELL_HEIGHT", BattleWorld::current().grid().cellHeight());
    globals.set("selectedTowerToBattle", idList(selectedTowerToBattle));
    globals.set("lastBattleTowerChoose",
                lastBattleTowerChoose ? idList(*lastBattleTowerChoose) : JsonValue());
    globals.set("initScreenWidth", initScreenWidth);
    globals.set("initScreenHeight", initScreenHeight);
    globals.set("deviceId", deviceId);
    return globals;
}

} // namespace

void GameAutomation::registerAll()
{
    AutomationRegistry& registry = AutomationRegistry::shared();
    // The game's sections in the dump's documented order: the save before the harness's own
    // sections, the process values and the battle after them; the menus' come last.
    using Place = AutomationRegistry::Place;
    registry.expectStateSection("save", Place::first);
    registry.expectStateSection("saveText", Place::first);
    registry.expectStateSection("globals", Place::last);
    registry.expectStateSection("battle", Place::last);
    registry.addCommand("save", &saveCommand, "save set KEY NUMBER | save set-text KEY TEXT | save get KEY");
    registry.addCommand("goto", &gotoCommand, gotoUsage());
    registry.addCommand("loadout", &loadoutCommand, "loadout ID,ID,...");
    registry.addStateSection("save", &saveSection);
    registry.addStateSection("saveText", &saveTextSection);
    registry.addStateSection("globals", &globalsSection);
    MenuAutomation::registerAll();
}
