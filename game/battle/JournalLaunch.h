#pragma once

#include <string>

/// Launching with a journal: `--replay FILE` plays it (headless: checks it and exits 0 when it
/// ends as recorded, 1 when it diverged, 2 when it cannot be played), `--stats FILE` prints its
/// statistics and writes a chart beside it. It also decides what each kind of replay does when
/// it finishes.
class JournalLaunch
{
public:
    /// Starts what the command line asks; false when it asks for neither (the menu opens).
    static bool start();
    /// The statistics table of the battle just played, as --stats prints it.
    static std::string statsTable();
    /// `FILE.journal` → `FILE.png`.
    static std::string chartPathFor(const std::string& journalPath);
};
