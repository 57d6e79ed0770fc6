/*
 * Starts the journal replay asked for on the command line and acts on the outcome when a replay
 * finishes. The start step hands the session a finished handler and then the chosen journal with a
 * purpose; the session later calls the handler with that purpose and the verdict, and the purpose
 * picks between exiting with a code, pausing, opening the menu or printing statistics. The table
 * is built from the battle statistics, the current cash and the session's journal and verdict, so
 * it belongs after a finished replay.
 */
#include "game/battle/JournalLaunch.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLineOptions.h"
#include "engine/platform/JsonValue.h"
#include "engine/platform/Platform.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/BattleScene.h"
#include "game/battle/BattleSession.h"
#include "game/data/Globals.h"
#include "game/services/SceneControl.h"
#include "game/services/TowerPictures.h"
#include "game/world/BattleStats.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

// Set from the command line before the replay starts, because the finished handler receives no
// path and the chart's name is derived from it.
std::string s_statsPath;

std::string padded(const std::string& text, std::size_t width)
{
    // Text that fills its column still gets one space, so neighbouring columns never run together:
    // "cell" at width 6 gets two spaces, a six-letter word gets one.
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string fixed(double value, int digits)
{
    // snprintf cuts a longer number at the buffer's size instead of writing past it.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}

// A diverged replay still gets its table and chart, with a note added; the exit code is 0 either
// way, even when the chart cannot be written.
void writeStatsAndQuit(const BattleSession::Verdict& verdict)
{
    std::cout << JournalLaunch::statsTable();
    if (!verdict.same) {
        std::cout << "note: " << verdict.message << "\n";
    }
    BattleScene* battle = BattleScene::shareBattleScene();
    // The overlay has to be on before the capture below, as the chart is a picture of the frame.
    battle->setStatsOverlayShown(true);
    const std::string chart = JournalLaunch::chartPathFor(s_statsPath);
    std::string error;
    if (engine::Platform::captureFrame(chart, error)) {
        std::cout << "chart: " << chart << "\n";
    } else {
        std::cerr << "quillmere: the chart could not be written: " << error << "\n";
    }
    std::cout.flush();
    engine::Director::shared().end(0);
}

void replayFinished(BattleSession::Purpose purpose, const BattleSession::Verdict& verdict)
{
    BattleScene* battle = BattleScene::shareBattleScene();
    switch (purpose) {
    case BattleSession::Purpose::check:
        std::cout << "replay: " << (verdict.same ? "same outcome: " : "diverged: ") << verdict.message
                  << "\n";
        std::cout.flush();
        engine::Director::shared().end(verdict.same ? 0 : 1);
        break;
    case BattleSession::Purpose::watch:
        engine::Director::shared().pause();
        battle->showReplayVerdict((verdict.same ? "" : "Diverged: ") + verdict.message + "  (Back leaves)",
                                  verdict.same);
        break;
    case BattleSession::Purpose::resume:
        // A resume that diverged leaves a battle unlike the saved one, so it is dropped for the
        // main screen.
        if (!verdict.same) {
            // The battle cannot come back as it was: keep its journal aside and start afresh.
            ENGINE_LOG_WARNING("the battle could not be resumed (%s); its journal is kept as abandoned",
                               verdict.message.c_str());
            const std::string current = BattleJournal::currentPath(engine::Platform::dataDirectory());
            BattleJournal::archive(current, BattleSession::shared().journal().header, true);
            SceneControl::goToMain();
        } else if (battle->hasBattleData() && !battle->isLevelOver()) {
            // Skipped when the battle has no data or is already over, since there is nothing left
            // to pause.
            battle->menuShowClickCallBack(nullptr);
        }
        break;
    case BattleSession::Purpose::stats:
        writeStatsAndQuit(verdict);
        break;
    // Nothing to do: the replay command steps the director itself and reads the verdict once its
    // loop ends.
    case BattleSession::Purpose::script:
        break;
    }
}

} // namespace

std::string JournalLaunch::chartPathFor(const std::string& journalPath)
{
    // Only the last extension changes, and the folder stays: "a/b.txt" gives "a/b.png", and "a/b"
    // gives "a/b.png" too.
    std::filesystem::path path(journalPath);
    path.replace_extension(".png");
    return path.string();
}

std::string JournalLaunch::statsTable()
{
    const BattleStats& stats = BattleStats::shared();
    const BattleSession& session = BattleSession::shared();
    const JournalHeader& header = session.journal().header;
    std::ostringstream out;
    out << "battle: theme " << header.theme << ", level " << header.level << ", difficulty "
        << header.difficulty << " (" << header.gameVersion << ")\n";
    out << "outcome: " << session.verdict().message << "\n";
    out << padded("tower", 14) << padded("cell", 6) << padded("damage", 11) << padded("kills", 7)
        << padded("shots", 7) << padded("supers", 8) << padded("spent", 7) << "returned\n";
    for (const BattleStats::TowerEntry& entry : stats.towers()) {
        // A tower id without a picture prefix is still listed, for example as "id 7".
        std::string name = TowerPictures::prefix(entry.id);
        if (name.empty()) {
            name = "id " + std::to_string(entry.id);
        }
        out << padded(name, 14) << padded(std::to_string(entry.cell), 6) << padded(fixed(entry.damage, 1), 11)
            << padded(std::to_string(entry.kills), 7) << padded(std::to_string(entry.shots), 7)
            << padded(std::to_string(entry.supers), 8) << padded(std::to_string(entry.spent), 7)
            << entry.returned << (entry.standing ? "" : " (sold)") << "\n";
    }
    const engine::JsonValue json = stats.toJson(currentCash);
    // A value absent from the JSON counts as 0, so the lines below print in full regardless.
    auto number = [&](const char* pointer) {
        const engine::JsonValue* value = json.at(pointer);
        return value ? value->asNumber() : 0.0;
    };
    out << "total: damage " << fixed(number("/totals/damage"), 1) << ", kills " << number("/totals/kills")
        << ", spent " << number("/totals/spent") << ", returned " << number("/totals/returned") << "\n";
    out << "cash earned: kills " << number("/cash/kills") << ", objects " << number("/cash/objects")
        << ", bank " << number("/cash/bank") << ", bonus " << number("/cash/bonus") << ", sales "
        << number("/cash/sales") << "\n";
    out << "lives lost by wave:";
    const engine::JsonValue* waves = json.at("/livesLostByWave");
    if (!waves || waves->members().empty()) {
        out << " none";
    } else {
        // Each pair reads wave:lives, so " 3:2" means two lives lost in wave 3.
        for (const auto& [wave, lost] : waves->members()) {
            out << " " << wave << ":" << lost.asNumber();
        }
    }
    out << "\n";
    out << "debuff seconds: slow " << fixed(number("/debuffSeconds/slow"), 1) << ", stun "
        << fixed(number("/debuffSeconds/stun"), 1) << ", weakness "
        << fixed(number("/debuffSeconds/weakness"), 1) << "\n";
    return out.str();
}

bool JournalLaunch::start()
{
    BattleSession& session = BattleSession::shared();
    // Set before the early return below, so replays begun later by other callers, such as a
    // resume, reach the handler too.
    session.setFinishedHandler(&replayFinished);
    const engine::CommandLineOptions& options = engine::Platform::launchOptions();
    // The statistics option wins when both files are given; the purpose below follows the same
    // order.
    std::optional<std::string> path = options.statsFile ? options.statsFile : options.replayFile;
    if (!path) {
        return false;
    }
    BattleSession::Purpose purpose = BattleSession::Purpose::stats;
    if (!options.statsFile) {
        purpose = options.headless ? BattleSession::Purpose::check : BattleSession::Purpose::watch;
    }
    s_statsPath = *path;
    std::string error;
    if (!session.startReplay(*path, purpose, error)) {
        std::cerr << "quillmere: cannot replay " << *path << ": " << error << "\n";
        engine::Director::shared().end(2);
        // True even though the replay failed: the end with code 2 is already requested, and false
        // is kept for a launch without a journal.
        return true;
    }
    return true;
}
