#pragma once

/// The journal's automation: `replay FILE` plays a battle journal to its last frame inside a
/// script (later commands see the replayed battle), and `dump stats [FILE]` writes the battle's
/// statistics as JSON.
class JournalAutomation
{
public:
    /// Adds (or replaces) the command and the dump; launch calls it once.
    static void registerAll();
};
