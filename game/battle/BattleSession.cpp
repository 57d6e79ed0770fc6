/*
 * Records a live battle as a journal of its seed, inputs and save writes, and plays such a journal
 * back to watch it, to check it or to bring back an interrupted battle. Everything is tied to
 * m_frame, which rises at the end of each frame while a battle is active; due inputs are fed
 * before that. The mode decides what a call does: live writes to the journal, replay takes input
 * from the journal alone, and inert does neither. A replay is set up first and becomes active when
 * its battle starts. It ends in one verdict, after which a successful resume goes on live in the
 * same journal.
 */
#include "game/battle/BattleSession.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "game/battle/BattleRules.h"
#include "game/battle/BattleSettings.h"
#include "game/data/GameVersion.h"
#include "game/data/Globals.h"
#include "game/data/SaveStore.h"
#include "game/services/SceneControl.h"
#include "game/world/BattleRandom.h"
#include "game/world/BattleStats.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// A live battle notes that it reached a frame this often (while not paused), so a resumed battle
// loses at most this much of what happened after the last input.
constexpr std::int64_t kTickEveryFrames = 60;
// Steps per shown frame while a resume fast-forwards: far more than any journal holds.
constexpr int kResumeStepsPerFrame = 1 << 30;

std::string localTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// A stored text the journal can hold as one word.
bool isPlainWord(const std::string& text)
{
    if (text.empty() || text.size() > 256) {
        return false;
    }
    for (char c : text) {
        // The range is printable ASCII without the space, since a space would split the value into
        // two words of the journal line.
        if (c < '!' || c > '~') {
            return false;
        }
    }
    return true;
}

// "saved 402 MQ==": the save key and the text stored under it. A key of another shape, or a
// text that is not one plain word, is noted without it.
std::string savedLine(const std::string& storeKey, const std::string& value)
{
    // The common start of all store keys is found by dropping the final "0" from the name of key
    // 0. If that name were "k0", the prefix would be "k", and "k402" would yield 402.
    const std::string prefix = storeKeyFor(0).substr(0, storeKeyFor(0).size() - 1);
    if (storeKey.rfind(prefix, 0) != 0 || storeKey.size() == prefix.size()) {
        return "saved ?";
    }
    const std::string key = storeKey.substr(prefix.size());
    // Building the name again from the number refuses spellings that only look right: "k07" reads
    // as 7, which gives "k7".
    if (storeKeyFor(std::atoi(key.c_str())) != storeKey) {
        return "saved ?";
    }
    // A value that is not one plain word leaves a two-word line, which completeInterruptedSaves
    // passes over.
    return "saved " + key + (isPlainWord(value) ? " " + value : "");
}

} // namespace

BattleSession& BattleSession::shared()
{
    static BattleSession instance;
    return instance;
}

void BattleSession::install()
{
    engine::Director::shared().setFrameListener(this);
}

JournalHeader BattleSession::makeHeader(int theme, int level, int difficulty, std::uint32_t seed) const
{
    JournalHeader header;
    header.gameVersion = game::versionText();
    header.rules = game::kBattleRulesVersion;
    header.seed = seed;
    header.started = localTimeStamp();
    header.theme = theme;
    header.level = level;
    header.difficulty = difficulty;
    header.language = isChinese ? "zh" : "en";
    header.loadout = selectedTowerToBattle;
    // Every save value a battle reads: diamonds, sound, unlocks, owned towers, trait levels, the
    // start hints and this level's records.
    std::vector<int> keys = {kSaveKeyUnlockedTheme, kSaveKeyChosenTheme, kSaveKeyDiamonds, kSaveKeySoundOn,
                             saveKeyUnlockedLevel(theme)};
    for (int id = 1; id <= kTowerTypeCount; ++id) {
        keys.push_back(saveKeyTowerOwned(id));
    }
    for (int id = 1; id <= kTowerTypeCount; ++id) {
        keys.push_back(saveKeyTraitLevel(id));
    }
    for (int t = 0; t < kThemeCount; ++t) {
        keys.push_back(saveKeyHintConfirmed(t));
    }
    for (LevelRecord record : {LevelRecord::monsterClear, LevelRecord::levelPass, LevelRecord::objectClear,
                               LevelRecord::perfect}) {
        keys.push_back(recordSaveKey(record, theme, difficulty, level));
    }
    for (int key : keys) {
        // A key the store does not hold is left out, so the header lists only values that really
        // existed.
        if (engine::Platform::store().get(storeKeyFor(key))) {
            header.saves.emplace_back(key, loadDataByKey(key));
        }
    }
    return header;
}

void BattleSession::battleStarted(int theme, int level, int difficulty)
{
    m_active = true;
    m_frame = 0;
    // No frame has this number, so frame 0 can get its tick.
    m_lastTick = -1;
    // Done for replays too: their totals are compared at the end and must start from the same
    // cash.
    BattleStats::shared().reset(BattleRules::startCashForDifficulty(difficulty));
    if (m_mode == Mode::replay) {
        const JournalHeader& header = m_journal.header;
        BattleRandom::seed(header.seed);
        // The journal's inputs make sense only in the battle they were made in, so another theme,
        // level or difficulty ends the replay at once.
        if (header.theme != theme || header.level != level || header.difficulty != difficulty) {
            finishReplay(false, "the replay started another battle than the journal's");
        }
        return;
    }
    // Drawn from the process's generator, so a run started with --seed records the same seeds.
    const std::uint32_t seed = engine::Random::next();
    BattleRandom::seed(seed);
    // A battle in inert mode gets a seed like any other but leaves no journal.
    if (m_mode != Mode::live) {
        return;
    }
    m_dataDirectory = engine::Platform::dataDirectory();
    // With nowhere to write, the battle is played without a record.
    if (m_dataDirectory.empty()) {
        return;
    }
    if (m_writer.create(m_dataDirectory, makeHeader(theme, level, difficulty, seed))) {
        startRecordingStore();
    }
}

void BattleSession::startRecordingStore()
{
    // A second call would wrap the recording store around itself.
    if (m_recordingStoreInstalled) {
        return;
    }
    m_recordingStore.wrap(&engine::Platform::store(),
                          [this](const std::string& key, const std::string& value) {
                              // The store stays installed between calls, so the callback checks
                              // for itself that a live battle is running before it notes a save.
                              if (m_active && m_mode == Mode::live) {
                                  m_writer.append(m_frame, savedLine(key, value));
                              }
                          });
    engine::Platform::setStore(&m_recordingStore);
    m_recordingStoreInstalled = true;
}

void BattleSession::stopRecordingStore()
{
    if (!m_recordingStoreInstalled) {
        return;
    }
    m_recordingStoreInstalled = false;
    // Only put the real store back if nobody replaced ours meanwhile.
    if (&engine::Platform::store() == &m_recordingStore) {
        engine::Platform::setStore(m_recordingStore.inner());
    }
    // Drops the inner store and the callback, so nothing reaches the writer through it any more.
    m_recordingStore.wrap(nullptr, nullptr);
}

// The gate for an input: the result tells the caller whether to act on it. In a live battle the
// words are also noted under the current frame before the caller acts.
bool BattleSession::admit(const std::string& words)
{
    // A replay being watched takes no input of the player's, before its end or after it.
    if (m_purpose == Purpose::watch && m_mode != Mode::live) {
        // True only while feedDueLines is handing over a line, which is how the journal's own
        // inputs get through when the player's do not.
        return m_feeding;
    }
    // With no battle running there is nothing to record, so the input passes.
    if (!m_active) {
        return true;
    }
    switch (m_mode) {
    case Mode::live:
        m_writer.append(m_frame, words);
        return true;
    case Mode::replay:
        return m_feeding;
    case Mode::inert:
        return true;
    }
    return true;
}

std::string BattleSession::describeEnd(const std::string& outcome, int lives, std::int64_t frame) const
{
    return outcome + " with " + std::to_string(lives) + (lives == 1 ? " life" : " lives") + " at frame " +
           std::to_string(frame);
}

void BattleSession::battleEnded(const std::string& outcome, int lives)
{
    // The first end counts. Later calls find the battle inactive and cannot write a second end
    // line.
    if (!m_active) {
        return;
    }
    // On success finishReplay switches the mode to live, which is why the live branch below then
    // handles this same ending.
    if (m_mode == Mode::replay && m_purpose == Purpose::resume) {
        // The battle ended in the frames that bring it back (the process died just before its
        // end line): it comes back over, and its journal gets the end line now.
        finishReplay(true, "the battle ended while it came back");
    }
    m_active = false;
    if (m_mode == Mode::live) {
        JournalEnd end;
        end.frame = m_frame;
        end.outcome = outcome;
        end.lives = lives;
        end.totals = BattleStats::shared().endLineTotals();
        m_writer.finish(end);
        stopRecordingStore();
        return;
    }
    if (m_mode != Mode::replay) {
        return;
    }
    const std::string replayed = describeEnd(outcome, lives, m_frame);
    if (!m_journal.end) {
        finishReplay(false, "the replay ended " + replayed + " before the journal's last frame " +
                                std::to_string(m_targetFrame));
        return;
    }
    const JournalEnd& expected = *m_journal.end;
    const std::string recorded = describeEnd(expected.outcome, expected.lives, expected.frame);
    // The frame has to match as well as the outcome and the lives: the same win one frame later
    // already means the two runs drifted apart.
    if (outcome != expected.outcome || lives != expected.lives || m_frame != expected.frame) {
        finishReplay(false, "the journal ends " + recorded + "; the replay ended " + replayed);
        return;
    }
    // Compared last, once the endings agree. It catches runs that finish alike but got there
    // differently, and lists the replay's own totals.
    if (BattleStats::shared().endLineTotals() != expected.totals) {
        std::string totals;
        for (const auto& [name, value] : BattleStats::shared().endLineTotals()) {
            totals.append(" ").append(name).append("=").append(value);
        }
        finishReplay(false, "the replay ended " + replayed + " as recorded, but its totals differ:" + totals);
        return;
    }
    finishReplay(true, "the replay ended " + replayed + ", as recorded");
}

void BattleSession::battleSceneLeft()
{
    // Comes before the general ending below. The failed verdict makes the mode inert, so
    // battleEnded then only marks the battle as over.
    if (m_mode == Mode::replay && !m_verdict.finished) {
        finishReplay(false, "the battle screen was left at frame " + std::to_string(m_frame) +
                                ", before the journal's end");
    }
    // A live battle still running is closed in its journal as "left", with the lives it had.
    if (m_active) {
        battleEnded("left", BattleRules::kMaxBaseDamage - baseDamage);
    }
    stopRecordingStore();
    m_services.restore();
    // Inert lasts until the battle screen is left; from here the next battle is recorded again.
    if (m_mode != Mode::replay) {
        m_mode = Mode::live;
    }
}

bool BattleSession::readJournal(const std::string& path, Journal& journal, std::int64_t& wholeBytes,
                                std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    char buffer[65536];
    // The last read usually comes up short and reports failure although it delivered bytes.
    // Testing gcount keeps that tail.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
        // A journal is never this big; do not read a stray file into memory.
        if (text.size() > static_cast<std::size_t>(4 * BattleJournal::kMaxBytes)) {
            error = path + " is far too big for a battle journal";
            return false;
        }
    }
    // Counts the bytes up to and including the last newline, so a line cut off in the middle is
    // left out: "ab\ncd" gives 3, and a text without a newline gives 0. A resume passes this
    // number on when it reopens the journal.
    const std::size_t lastNewline = text.rfind('\n');
    wholeBytes = lastNewline == std::string::npos ? 0 : static_cast<std::int64_t>(lastNewline + 1);
    if (!JournalRecord::parse(text, journal, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool BattleSession::checkVersion(const JournalHeader& header, std::string& error)
{
    // Only the rules number decides. The game versions appear in the message and are not compared.
    if (header.rules == game::kBattleRulesVersion) {
        return true;
    }
    error = "this journal was recorded by " + header.gameVersion + " under battle rules " +
            std::to_string(header.rules) + "; " + game::versionText() + " plays by rules " +
            std::to_string(game::kBattleRulesVersion) + ", so the battle would not play the same";
    return false;
}

bool BattleSession::startReplay(const std::string& path, Purpose purpose, std::string& error)
{
    Journal journal;
    std::int64_t bytes = 0;
    if (!readJournal(path, journal, bytes, error)) {
        return false;
    }
    return startReplay(journal, bytes, purpose, error);
}

bool BattleSession::startReplay(const Journal& journal, std::int64_t wholeBytes, Purpose purpose,
                                std::string& error)
{
    if (!checkVersion(journal.header, error)) {
        return false;
    }
    if (journal.cutAtFrame) {
        error = "the journal was cut at its size limit at frame " + std::to_string(*journal.cutAtFrame) +
                ": what came after is missing";
        return false;
    }
    // An ended battle has nothing to go on with, though it can still be watched or checked.
    if (purpose == Purpose::resume && journal.end) {
        error = "the battle of this journal has ended";
        return false;
    }
    // The end added below goes into a copy, so the caller's journal stays as it was read.
    Journal played = journal;
    if (purpose != Purpose::resume && !journal.end) {
        // A killed battle's journal plays to its last frame and counts as left there.
        JournalEnd end;
        end.frame = journal.lastFrame();
        end.outcome = "left";
        // Stands for "not known": frameDidEnd compares lives only when the number is 0 or more.
        end.lives = -1;
        played.end = end;
    }
    // A battle on screen now is left first (and its own journal ended) under the live rules.
    SceneControl::goToBattle();
    // The replay's own saves must not be written into a live journal.
    stopRecordingStore();
    m_journal = std::move(played);
    m_journalBytes = wholeBytes;
    m_purpose = purpose;
    m_mode = Mode::replay;
    // Stays off until battleStarted, so frames that pass before the battle begins are not counted
    // against the journal.
    m_active = false;
    m_nextLine = 0;
    m_verdict = Verdict();
    m_playbackSpeed = 1;
    // A resume runs every frame of the journal, the last one included, before going on live.
    m_targetFrame = purpose == Purpose::resume ? journal.lastFrame() + 1 : m_journal.end->frame;
    m_services.install(m_journal.header, purpose != Purpose::watch);
    m_journalSaves = 0;
    m_replayedSaves = 0;
    m_unsavedWrites.clear();
    if (purpose == Purpose::resume) {
        for (const JournalLine& line : m_journal.lines) {
            m_journalSaves += line.words[0] == "saved" ? 1 : 0;
        }
        m_countingStore.wrap(&engine::Platform::store(),
                             [this](const std::string& key, const std::string& value) {
                                 // The replay repeats the battle's saves in order, so the first
                                 // ones match the "saved" lines and any beyond them never reached
                                 // the journal. With 3 such lines, a fourth write is kept for
                                 // completeInterruptedSaves.
                                 if (++m_replayedSaves > m_journalSaves) {
                                     m_unsavedWrites.emplace_back(key, value);
                                 }
                             });
        engine::Platform::setStore(&m_countingStore);
    }
    engine::Director& director = engine::Director::shared();
    // A pause or a changed time scale left by the previous battle would otherwise carry over into
    // the replay.
    director.resume();
    director.getScheduler().setTimeScale(1.0f);
    if (purpose == Purpose::resume) {
        director.setStepsPerShownFrame(kResumeStepsPerFrame);
    }
    return true;
}

int BattleSession::cyclePlaybackSpeed()
{
    // Goes 1, 2, 4 and back to 1. Outside a replay the number changes but the director is left
    // alone.
    m_playbackSpeed = m_playbackSpeed >= 4 ? 1 : m_playbackSpeed * 2;
    if (m_mode == Mode::replay) {
        engine::Director::shared().setStepsPerShownFrame(m_playbackSpeed);
    }
    return m_playbackSpeed;
}

void BattleSession::feedDueLines()
{
    if (m_mode == Mode::replay && m_active && m_nextLine < m_journal.lines.size() && !m_inputSink) {
        finishReplay(false, "no battle takes the journal's inputs");
        return;
    }
    // Mode and activity are tested again for each line, because an input can end the battle or the
    // replay while later lines are still waiting.
    while (m_mode == Mode::replay && m_active && m_nextLine < m_journal.lines.size() &&
           m_journal.lines[m_nextLine].frame <= m_frame) {
        const JournalLine& line = m_journal.lines[m_nextLine++];
        m_feeding = true;
        // The "saved" lines are handed over as well as the player's inputs, so the sink has to
        // accept them: a false result ends the replay as failed.
        const bool known = m_inputSink(line.words);
        m_feeding = false;
        if (!known) {
            finishReplay(false,
                         "frame " + std::to_string(line.frame) + ": unknown input \"" + line.words[0] + "\"");
            return;
        }
    }
}

void BattleSession::frameWillDeliverInput()
{
    if (!m_active) {
        return;
    }
    engine::Director& director = engine::Director::shared();
    if (m_mode == Mode::live) {
        // Ticks fall on frames 0, 60, 120 and so on. m_lastTick prevents two for the same frame,
        // and a paused battle writes none, so a long pause does not fill the journal.
        if (m_frame % kTickEveryFrames == 0 && m_frame != m_lastTick && !director.isPaused()) {
            m_lastTick = m_frame;
            m_writer.append(m_frame, "tick");
        }
        return;
    }
    if (m_mode != Mode::replay) {
        return;
    }
    // Paused frames change nothing but the count: skip to the next frame with something to do.
    if (director.isPaused() && m_purpose != Purpose::watch) {
        // One short of the target, because frameDidEnd still adds 1 for this frame. At frame 100
        // with the next input at 320 the count jumps to 320; with no input left and a target of
        // 500 it jumps to 499.
        std::int64_t next = m_targetFrame - 1;
        if (m_nextLine < m_journal.lines.size()) {
            next = std::min(next, m_journal.lines[m_nextLine].frame);
        }
        if (next > m_frame) {
            m_frame = next;
        }
    }
    feedDueLines();
}

void BattleSession::frameDidEnd()
{
    if (!m_active) {
        return;
    }
    ++m_frame;
    // While lines are still waiting the replay cannot have reached its end, so nothing is judged
    // yet.
    if (m_mode != Mode::replay || m_nextLine < m_journal.lines.size()) {
        return;
    }
    if (m_purpose == Purpose::resume) {
        if (m_frame >= m_targetFrame) {
            finishReplay(true, "the battle is back at frame " + std::to_string(m_frame));
        }
        return;
    }
    const JournalEnd& expected = *m_journal.end;
    // Leaving is no event of the battle itself, so battleEnded is not called for it. Reaching the
    // recorded frame with the same lives is the match.
    if (expected.outcome == "left" && m_frame >= expected.frame) {
        const int lives = BattleRules::kMaxBaseDamage - baseDamage;
        if (expected.lives >= 0 && lives != expected.lives) {
            finishReplay(false, "the journal ends " + describeEnd("left", expected.lives, expected.frame) +
                                    "; the replay has " + std::to_string(lives) + " lives there");
        } else {
            m_active = false;
            finishReplay(true, "the replay reached frame " + std::to_string(m_frame) +
                                   ", where the battle was left, with " + std::to_string(lives) + " lives");
        }
        return;
    }
    // Strictly later, because a battle that ends during the expected frame is reported to
    // battleEnded before the count rises. Going past that frame means it did not end there.
    if (expected.outcome != "left" && m_frame > expected.frame) {
        finishReplay(false, "the journal ends " +
                                describeEnd(expected.outcome, expected.lives, expected.frame) +
                                "; the replay was still fighting then");
    }
}

void BattleSession::completeInterruptedSaves()
{
    // The journal names every value the battle saved before the store had it; the process may
    // have died between the two. The store must hold the last one of each key, once.
    std::map<int, std::string> last;
    for (const JournalLine& line : m_journal.lines) {
        if (line.words.size() == 3 && line.words[0] == "saved") {
            char* end = nullptr;
            const long key = std::strtol(line.words[1].c_str(), &end, 10);
            // The whole word must be a number that fits an int; other words are passed over.
            if (*end == '\0' && key >= 0 && key <= INT_MAX) {
                // Later lines overwrite earlier ones, which leaves the final value of each key.
                last[static_cast<int>(key)] = line.words[2];
            }
        }
    }
    engine::KeyValueStore& store = engine::Platform::store();
    for (const auto& [key, value] : last) {
        const std::string storeKey = storeKeyFor(key);
        // Only values that differ are written, so a store that already has them all is not
        // touched.
        if (store.get(storeKey) != value) {
            ENGINE_LOG_INFO("save key %d was lost with the app; it is written again", key);
            store.set(storeKey, value);
            if (!store.flush()) {
                ENGINE_LOG_ERROR("saving key %d: the store could not be written to storage", key);
            }
        }
    } // Saves the battle made past the journal's last line (it died in the middle of a level's end).
    // Written after the journal's values because these saves came later: a key found in both must
    // end with this one.
    for (const auto& [storeKey, value] : m_unsavedWrites) {
        ENGINE_LOG_INFO("%s had not been saved when the app died; it is saved now", storeKey.c_str());
        store.set(storeKey, value);
        if (!store.flush()) {
            ENGINE_LOG_ERROR("saving %s: the store could not be written to storage", storeKey.c_str());
        }
    }
    m_unsavedWrites.clear();
    m_countingStore.wrap(nullptr, nullptr);
}

void BattleSession::finishReplay(bool same, const std::string& message)
{
    // The first verdict stands. The mode changes below, so later calls in the same replay return
    // here.
    if (m_mode != Mode::replay) {
        return;
    }
    m_verdict.finished = true;
    m_verdict.same = same;
    m_verdict.message = message;
    engine::Director& director = engine::Director::shared();
    // Ends the fast-forward of a resume or a raised playback speed.
    director.setStepsPerShownFrame(1);
    const Purpose purpose = m_purpose;
    if (purpose == Purpose::resume && same) {
        // Has to come before completeInterruptedSaves, which writes to whichever store is current
        // at that moment.
        m_services.restore();
        // The resumed battle keeps the loadout and language it was fought with.
        selectedTowerToBattle = m_journal.header.loadout;
        isChinese = m_journal.header.language == "zh";
        m_mode = Mode::live;
        completeInterruptedSaves();
        m_dataDirectory = engine::Platform::dataDirectory();
        // Goes on in the same journal, given the length of its whole lines. Saves are noted again
        // only if it could be reopened.
        if (m_writer.reopen(m_dataDirectory, m_journal.header, m_journalBytes)) {
            startRecordingStore();
        }
    } else if (purpose == Purpose::watch) {
        // The battle stays on screen, still borrowing the replay's services until it is left.
        m_mode = Mode::inert;
    } else {
        m_services.restore();
        m_mode = Mode::inert;
    }
    if (!same) {
        ENGINE_LOG_WARNING("replay: %s", message.c_str());
    }
    // Called last, when the mode and services are settled, so the handler sees the final state.
    if (m_finishedHandler) {
        m_finishedHandler(purpose, m_verdict);
    }
}
