#pragma once

/// The game's commands and state-dump sections for automation scripts: reading and writing save
/// keys, changing screens, setting the battle's tower list, and the process-wide globals.
class GameAutomation
{
public:
    /// Adds (or replaces) every command and section; launch calls it once.
    static void registerAll();
};
