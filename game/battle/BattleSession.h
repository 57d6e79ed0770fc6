#pragma once

#include "engine/core/FrameListener.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/JournalRecord.h"
#include "game/battle/JournalingStore.h"
#include "game/battle/ReplayServices.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// The battle's record keeper: counts the battle's own frames (paused ones too), writes the
/// journal of a live battle, and plays a journal back by feeding its inputs to the battle at the
/// frames they once arrived at. The battle calls the hooks below from its input and end paths.
///
/// A live battle is recorded; a replayed one is fed from its journal and ignores the player's
/// own input; once a replay has finished, the battle it left behind is neither recorded nor fed
/// until the battle screen is left.
class BattleSession : public engine::FrameListener
{
public:
    enum class Mode
    {
        live,
        replay,
        inert,
    };
    /// Why a journal is played back, which decides what happens when it ends.
    enum class Purpose
    {
        check,  // headless --replay: print the verdict and exit 0 or 1
        watch,  // --replay in the window: stop on the last frame; Back quits
        script, // the harness's replay command: hand the battle back to the script
        resume, // a killed battle comes back: go on live, paused, with the pause menu open
        stats,  // --stats: print the table, write the chart, exit
    };
    struct Verdict
    {
        bool finished = false;
        bool same = false;
        std::string message;
    };

    static BattleSession& shared();
    /// Becomes the director's frame listener; launch calls it once.
    void install();

    // Hooks of the battle ------------------------------------------------------------------------
    /// A battle starts: seeds the battle's random numbers and opens its journal (live) or checks
    /// it against the journal being played.
    void battleStarted(int theme, int level, int difficulty);
    /// An input is about to act. Live: its line is written first. During a replay only the
    /// journal's own inputs act; the player's are refused (false).
    bool admit(const std::string& words);
    /// The battle ended: won, lost, retry or left (with the lives left).
    void battleEnded(const std::string& outcome, int lives);
    /// The battle screen is gone; a finished replay's battle no longer holds the session.
    void battleSceneLeft();

    Mode mode() const { return m_mode; }
    bool isReplaying() const { return m_mode == Mode::replay; }
    /// True while the journal's own inputs are being fed.
    bool isFeeding() const { return m_feeding; }
    bool isWatching() const { return m_purpose == Purpose::watch && m_mode != Mode::live && !m_feeding; }
    std::int64_t frame() const { return m_frame; }
    bool battleRunning() const { return m_active; }

    // Replays ------------------------------------------------------------------------------------
    /// Reads `path` and starts playing it (the battle screen opens at the next frame). False with
    /// `error` when the journal cannot be read or was recorded under other rules.
    bool startReplay(const std::string& path, Purpose purpose, std::string& error);
    bool startReplay(const Journal& journal, std::int64_t wholeBytes, Purpose purpose, std::string& error);
    const Verdict& verdict() const { return m_verdict; }
    const Journal& journal() const { return m_journal; }
    /// The frame a replay plays to (its end line's, or the last line's + 1 for a resume).
    std::int64_t targetFrame() const { return m_targetFrame; }
    /// Watching: ×1 → ×2 → ×4 → ×1; returns the new speed.
    int cyclePlaybackSpeed();
    int playbackSpeed() const { return m_playbackSpeed; }
    /// Where a replay's inputs go ("tap 412 233", "speed 2" ...); false for an input it does not
    /// know. The battle sets it, so the session never reaches for the battle itself.
    using InputSink = std::function<bool(const std::vector<std::string>& words)>;
    void setInputSink(InputSink sink) { m_inputSink = std::move(sink); }
    /// Called when a replay finishes, after the verdict is set.
    void setFinishedHandler(std::function<void(Purpose, const Verdict&)> handler)
    {
        m_finishedHandler = std::move(handler);
    }

    /// Reads a journal file; the size of its whole lines goes to `wholeBytes`.
    static bool readJournal(const std::string& path, Journal& journal, std::int64_t& wholeBytes,
                            std::string& error);
    /// Refuses a journal whose battle rules differ from this game's; says which versions.
    static bool checkVersion(const JournalHeader& header, std::string& error);

    // Frame listener -----------------------------------------------------------------------------
    void frameWillDeliverInput() override;
    void frameDidEnd() override;

private:
    JournalHeader makeHeader(int theme, int level, int difficulty, std::uint32_t seed) const;
    void feedDueLines();
    void finishReplay(bool same, const std::string& message);
    void startRecordingStore();
    void stopRecordingStore();
    /// Resuming: writes again what the battle saved last when the process died before the store
    /// had it.
    void completeInterruptedSaves();
    std::string describeEnd(const std::string& outcome, int lives, std::int64_t frame) const;

    Mode m_mode = Mode::live;
    Purpose m_purpose = Purpose::check;
    bool m_active = false;
    bool m_feeding = false;
    std::int64_t m_frame = 0;
    std::int64_t m_lastTick = -1;
    BattleJournal m_writer;
    JournalingStore m_recordingStore;
    // While a resume replays: counts the battle's saves; those past the journal's own were never
    // made before the app died and go to the real store when the battle is back.
    JournalingStore m_countingStore;
    std::size_t m_journalSaves = 0;
    std::size_t m_replayedSaves = 0;
    std::vector<std::pair<std::string, std::string>> m_unsavedWrites;
    bool m_recordingStoreInstalled = false;
    std::string m_dataDirectory;

    Journal m_journal;
    std::int64_t m_journalBytes = 0;
    std::size_t m_nextLine = 0;
    std::int64_t m_targetFrame = 0;
    ReplayServices m_services;
    Verdict m_verdict;
    int m_playbackSpeed = 1;
    std::function<void(Purpose, const Verdict&)> m_finishedHandler;
    InputSink m_inputSink;
};
