/*
 * Turns the result of a store flush into a remembered reason, a log line and a call to the failure
 * listener. The reason and the listener share one static state, and the next successful flush
 * clears the reason.
 */
#include "game/data/SaveStatus.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"

namespace {

struct State
{
    std::string lastError;
    std::function<void(const std::string&)> listener;
};

State& state()
{
    static State instance;
    return instance;
}

} // namespace

bool SaveStatus::flushStore()
{
    engine::KeyValueStore& store = engine::Platform::store();
    State& s = state();
    if (store.flush()) {
        if (!s.lastError.empty()) {
            ENGINE_LOG_INFO("saving works again");
        }
        s.lastError.clear();
        return true;
    }
    std::string reason = store.lastError();
    if (reason.empty()) {
        reason = "the save store could not be written";
    }
    // Only the log depends on this comparison. A success clears the reason, so the same failure is
    // logged again after a recovery.
    if (reason != s.lastError) {
        ENGINE_LOG_ERROR("progress cannot be saved: %s (the game keeps it in memory)", reason.c_str());
        s.lastError = reason;
    }
    if (s.listener) {
        // A copy: the listener may replace itself.
        auto listener = s.listener;
        listener(reason);
    }
    return false;
}

const std::string& SaveStatus::lastError()
{
    return state().lastError;
}

void SaveStatus::setFailureListener(std::function<void(const std::string&)> listener)
{
    state().listener = std::move(listener);
}

void SaveStatus::reset()
{
    // The listener stays installed.
    state().lastError.clear();
}
