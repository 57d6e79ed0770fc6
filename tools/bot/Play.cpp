/*
 * Runs one bot play from a request to a result, and turns that result into JSON and back so that
 * it can pass between processes. playHere looks up the level, swaps in trial waves if the request
 * has them, starts a BotStage, hands it to BattleBot::play and then collects the script and the
 * store if asked. A failure before the battle returns early with the reason in outcome.error. The
 * id list and difficulty name helpers also serve the report, so both write the same format.
 */
#include "tools/bot/Play.h"

#include "tools/bot/BotStage.h"
#include "tools/bot/Levels.h"

#include "tools/levelgen/DesignParser.h"
#include "tools/levelgen/Diagnostics.h"
#include "tools/levelgen/StageFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bot {

using engine::JsonValue;

namespace {

// Dropped diamonds fly to the counter for a moment before they count.
constexpr int kFramesAfterTheEnd = 180;

} // namespace

JsonValue idList(const std::vector<int>& ids)
{
    JsonValue out = JsonValue::array();
    for (int id : ids) {
        out.push(id);
    }
    return out;
}

// Takes the pointer that find() returns, so a missing key becomes an empty list and callers need
// no check of their own.
std::vector<int> idsOf(const JsonValue* list)
{
    std::vector<int> out;
    if (list) {
        for (const JsonValue& v : list->items()) {
            out.push_back(static_cast<int>(v.asNumber()));
        }
    }
    return out;
}

const char* difficultyName(int difficulty)
{
    static const char* const names[] = {"easy", "normal", "hard"};
    return difficulty >= 0 && difficulty < 3 ? names[difficulty] : "?";
}

// Searches through difficultyName, so the names stand in one table and what one function writes
// the other reads back. An unknown name gives -1.
int difficultyFromName(const std::string& name)
{
    for (int d = 0; d < 3; ++d) {
        if (name == difficultyName(d)) {
            return d;
        }
    }
    return -1;
}

JsonValue PlayResult::toJson() const
{
    JsonValue store_ = JsonValue::object();
    for (const auto& [k, v] : store) {
        store_.set(k, v);
    }
    return JsonValue::object({{"finished", outcome.finished},
                              {"won", outcome.won},
                              {"lives", outcome.lives},
                              {"wave", outcome.wave},
                              {"waves", outcome.waves},
                              {"towers", idList(outcome.towers)},
                              {"owned", idList(owned)},
                              {"plan", plan},
                              {"error", outcome.error},
                              {"script", script},
                              {"store", store_}});
}

// Reads what toJson writes, key by key. A missing key gives 0, false or an empty value, so a key
// added to only one of the two functions is lost without an error.
PlayResult PlayResult::fromJson(const JsonValue& json)
{
    PlayResult r;
    auto num = [&](const char* key) {
        const JsonValue* v = json.find(key);
        return v ? static_cast<int>(v->asNumber()) : 0;
    };
    auto text = [&](const char* key) {
        const JsonValue* v = json.find(key);
        return v ? v->asString() : std::string();
    };
    const JsonValue* finished = json.find("finished");
    const JsonValue* won = json.find("won");
    r.outcome.finished = finished && finished->asBoolean();
    r.outcome.won = won && won->asBoolean();
    r.outcome.lives = num("lives");
    r.outcome.wave = num("wave");
    r.outcome.waves = num("waves");
    r.outcome.towers = idsOf(json.find("towers"));
    r.owned = idsOf(json.find("owned"));
    r.plan = text("plan");
    r.outcome.error = text("error");
    r.script = text("script");
    if (const JsonValue* s = json.find("store")) {
        for (const auto& [k, v] : s->members()) {
            r.store[k] = v.asString();
        }
    }
    // Has to come after the error key is read, because it replaces that text. Without it an empty
    // object would look like an unfinished play with 0 lives and no reason.
    if (!json.find("finished")) {
        r.outcome.error = "the play's process gave no result";
    }
    return r;
}

PlayResult playHere(const PlayRequest& request, const Levels& levels, const GameFiles& files)
{
    PlayResult result;
    result.owned = request.collection.owned;
    const levelgen::LevelDesign* design = levels.find(request.theme, request.level);
    if (!design) {
        result.outcome.error = "no such level";
        return result;
    }
    BotStage::Options stageOptions;
    stageOptions.assets = files.assets;
    levelgen::WaveDesign trial;
    // The difficulty is a direct index, so the caller must pass one the design has waves for.
    const levelgen::WaveDesign* waves = &design->waves[request.difficulty];
    if (!request.wavesText.empty()) {
        levelgen::Diagnostics d;
        trial = levelgen::DesignParser::parseWaves(request.wavesText, "trial.waves", request.difficulty, d);
        // The error code keeps create_directories from throwing; a folder that could not be made
        // shows up below as a stream that did not open. The stream closes at the end of this
        // block, so the file is complete before the stage starts.
        std::error_code ec;
        std::filesystem::create_directories(request.overlayDir, ec);
        std::ofstream out(std::filesystem::path(request.overlayDir) /
                          levelgen::StageFile::fileName(request.theme, request.difficulty, request.level));
        out << levelgen::StageFile::encode(trial);
        if (!d.empty() || !out) {
            result.outcome.error = "the trial waves do not read: " + d.text();
            return result;
        }
        waves = &trial;
        // Goes in front of the other folders, so the trial file is found before the level's own.
        stageOptions.assets.insert(stageOptions.assets.begin(), request.overlayDir);
    }
    stageOptions.seed = request.seed;
    stageOptions.store = request.store;
    BotStage stage(stageOptions);
    std::string error;
    if (!stage.start(error)) {
        result.outcome.error = error;
        return result;
    }
    std::ostringstream head;
    head << "theme " << request.theme << ", level " << request.level << ", "
         << difficultyName(request.difficulty) << ", profile " << request.profile << ", seed "
         << request.seed;
    stage.note("The bot's play of " + head.str() + ".");
    BattleBot::Options o;
    o.theme = request.theme;
    o.level = request.level;
    o.difficulty = request.difficulty;
    o.map = &design->map;
    o.collection = request.collection;
    o.loadout = request.loadout;
    if (request.choice) {
        o.plan = Planner::make(design->map, *waves, *request.choice);
        result.plan = o.plan.name;
    } else {
        // Without a choice the plan keeps its default and the focus is switched off too.
        result.plan = "nothing";
        o.useFocus = false;
    }
    stage.note("Run it with: quillmere --headless --seed " + std::to_string(request.seed) +
               " --data-dir FRESH_FOLDER --script THIS_FILE");
    result.outcome = BattleBot::play(stage, o);
    if (request.keepScript) {
        for (const std::string& line : stage.lines()) {
            result.script += line + "\n";
        }
    }
    // The outcome and the script are already taken, so these extra frames change only the store
    // that is read after them.
    if (request.keepStore) {
        std::string ignored;
        stage.frames(kFramesAfterTheEnd, ignored);
        result.store = stage.storeEntries();
    }
    return result;
}

} // namespace bot
