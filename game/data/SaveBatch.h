#pragma once

/// Saves made while a batch is open stay in memory and reach the disk together, in one flush of
/// the store (one atomic replacement of the save file), when the outermost batch ends. A purchase
/// opens one so that the diamonds paid and the thing bought are saved all-or-nothing: a crash in
/// the middle leaves both as they were or both changed.
class SaveBatch
{
public:
    SaveBatch();
    /// Commits, if `commit` was not called.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    /// Ends the batch now. True when everything saved inside it (and before it) is on disk; an
    /// inner batch of a nested pair answers true and leaves the flush to the outer one.
    bool commit();

    /// True while some batch is open: single saves then wait for it instead of flushing.
    static bool isOpen();
    /// Called by the save functions for a save made while a batch is open.
    static void notePendingSave();

private:
    bool m_open = true;
};
