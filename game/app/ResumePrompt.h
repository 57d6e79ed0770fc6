#pragma once

#include "engine/core/Layer.h"
#include "game/battle/JournalRecord.h"

#include <cstdint>
#include <string>

/// The question the main menu asks when the last battle never ended (the app was killed during
/// it): resume it or discard it. It sits over a NoTouchLayer, so the menu under it takes no
/// touch until it is answered. Its buttons show "resume_yes_LANG.png" and "resume_no_LANG.png".
class ResumePrompt : public engine::Layer
{
public:
    static constexpr int kTag = 7300;
    static constexpr int kZOrder = 2000;

    /// Adds the prompt to `menu` when the data folder holds an unfinished battle that can be
    /// resumed. A journal that cannot be (unreadable, cut, other rules) is kept as abandoned and
    /// one that ended but was not renamed gets its name, both with a log line.
    static void showIfNeeded(engine::Node* menu);

    /// Resume: the battle comes back paused with its pause menu open.
    void resume();
    /// Discard: the journal is renamed as abandoned.
    void discard();

private:
    ResumePrompt() = default;
    bool initWith(const Journal& journal, std::int64_t wholeBytes);
    void close();

    Journal m_journal;
    std::int64_t m_wholeBytes = 0;
};
