#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

class TouchDelegate;

enum class TouchPhase
{
    began,
    moved,
    ended,
    cancelled,
};

/// Hands single touches to targeted delegates in priority order (lower number asked first; equal
/// priorities in order of registration). A delegate that claims a touch on began receives its
/// later events; when it swallows, a claimed touch reaches no delegate after it.
///
/// Changes made during a dispatch: a delegate added then is first asked on the next event; a
/// delegate removed then is not called again (it leaves the list after the dispatch).
class TouchDispatcher
{
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registers `delegate` (not owned). Registering one that is already registered updates its
    /// priority and swallow flag.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;
    /// Priority of a registered delegate (0 when unknown).
    int getPriority(const TouchDelegate* delegate) const;
    void removeAllDelegates();

    /// Delivers one event of touch `id` at `location` (design points). A moved / ended /
    /// cancelled event of an unknown touch is ignored.
    void dispatch(TouchPhase phase, int id, const Vec2& location);

    /// Ends every touch in progress with a cancelled event.
    void cancelAllTouches();

    /// False while the dispatcher is off: events are then dropped.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    struct Handler
    {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::uint64_t order = 0;
        std::vector<int> claimed;
    };
    struct Pending
    {
        TouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
    };

    Handler* find(const TouchDelegate* delegate);
    const Handler* find(const TouchDelegate* delegate) const;
    void insert(TouchDelegate* delegate, int priority, bool swallows);
    void applyPending();

    std::vector<Handler> m_handlers;
    std::vector<Pending> m_toAdd;
    std::vector<Pending> m_adding;
    std::vector<Touch> m_touches;
    std::uint64_t m_nextOrder = 0;
    int m_dispatching = 0;
    bool m_enabled = true;
};

} // namespace engine
