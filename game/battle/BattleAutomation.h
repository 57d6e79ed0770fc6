#pragma once

/// The battle's automation: the "battle" state-dump section and the "battle" script command
/// (kill enemies, hurt map objects) that lets a script play a battle before towers exist.
class BattleAutomation
{
public:
    /// Adds (or replaces) the command and the section; launch calls it once.
    static void registerAll();
};
