/*
 * Lets scripts act on the running battle and read its state. battleCommand matches the word count,
 * the verb and the numbers together, then calls the shared BattleScene; whatever matches no form
 * ends at the usage error. The kill and hurt verbs are admitted to the BattleSession before they
 * act.
 */
#include "game/battle/BattleAutomation.h"

#include "engine/platform/AutomationRegistry.h"
#include "engine/platform/JsonValue.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSession.h"
#include "game/data/DecimalText.h"
#include "game/data/Globals.h"

#include <cstdlib>
#include <string>

namespace {

using engine::AutomationRegistry;

const char* const kUsage =
    "battle kill-all | battle kill INDEX | battle hurt-object INDEX DAMAGE | battle cash AMOUNT";

bool battleCommand(AutomationRegistry::Invocation& call)
{
    BattleScene* battle = BattleScene::shareBattleScene();
    const auto& words = call.words;
    // The flag is tested first, so the scene is asked for its data only while a battle screen is
    // current.
    if (!isInBattle || !battle->hasBattleData()) {
        call.error = "battle: no battle is running";
        return false;
    }
    // Journaled like inputs, so a battle a script fought this way replays too.
    BattleSession& session = BattleSession::shared();
    if (words.size() == 2 && words[1] == "kill-all") {
        session.admit("kill-all");
        call.out << battle->killAllEnemies() << "\n";
        return true;
    }
    int index = 0;
    // Parsing is part of the condition: "battle kill x" falls through to the usage text, while
    // "battle kill 99" with no such enemy gets the index error.
    if (words.size() == 3 && words[1] == "kill" && parseWholeInt(words[2], index)) {
        session.admit("kill " + words[2]);
        if (!battle->killEnemy(index)) {
            call.error = "battle kill: no living enemy at index " + words[2];
            return false;
        }
        return true;
    }
    int amount = 0;
    // Zero is accepted; a negative amount such as -5 fails here and ends at the usage error. The
    // display is refreshed after currentCash changes because it is set directly.
    if (words.size() == 3 && words[1] == "cash" && parseWholeInt(words[2], amount) && amount >= 0) {
        currentCash = static_cast<float>(amount);
        battle->updateCashInfo();
        return true;
    }
    int damage = 0;
    if (words.size() == 4 && words[1] == "hurt-object" && parseWholeInt(words[2], index) &&
        parseWholeInt(words[3], damage)) {
        session.admit("hurt-object " + words[2] + " " + words[3]);
        if (!battle->hurtMapObject(index, static_cast<float>(damage))) {
            call.error = "battle hurt-object: no map object at index " + words[2];
            return false;
        }
        return true;
    }
    call.error = std::string("usage: ") + kUsage;
    return false;
}

engine::JsonValue battleSection()
{
    // Outside a battle the section is a default JsonValue, and the scene is not touched.
    if (!isInBattle) {
        return engine::JsonValue();
    }
    return BattleScene::shareBattleScene()->dumpState();
}

} // namespace

void BattleAutomation::registerAll()
{
    AutomationRegistry& registry = AutomationRegistry::shared();
    registry.addCommand("battle", &battleCommand, kUsage);
    registry.addStateSection("battle", &battleSection);
}
