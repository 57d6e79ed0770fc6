#pragma once

#include <functional>
#include <string>

/// Whether saving works: flushes the store for the save functions and remembers why the last
/// flush failed. Each distinct failure is logged once (a full disk does not log every save), and
/// the failure listener (the "progress cannot be saved" notice) hears of every failed save.
class SaveStatus
{
public:
    /// Flushes the platform store. False when the data did not reach the disk.
    static bool flushStore();
    /// Why the last save failed; empty when it succeeded.
    static const std::string& lastError();
    /// Called after each failed save, with the reason.
    static void setFailureListener(std::function<void(const std::string&)> listener);
    /// Forgets the last error (a fresh store in tests).
    static void reset();
};
