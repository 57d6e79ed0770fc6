/*
 * Routes each touch event through a list of handlers sorted by priority, and remembers per handler
 * which touch ids it claimed. Began events are offered down the list; later events go just to
 * handlers holding that id. Delegates may add or remove delegates, or dispatch again, from inside
 * a callback, so the list keeps its size until the outermost dispatch ends. Until then removals
 * are flags and additions wait in m_toAdd, and applyPending settles both.
 */
#include "engine/core/TouchDispatcher.h"

#include "engine/core/TouchDelegate.h"

#include <algorithm>

namespace engine {

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate)
{
    for (Handler& handler : m_handlers) {
        // Skips flagged entries, so a delegate removed during a dispatch counts as unregistered at
        // once.
        if (handler.delegate == delegate && !handler.removed) {
            return &handler;
        }
    }
    return nullptr;
}

const TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const
{
    return const_cast<TouchDispatcher*>(this)->find(delegate);
}

void TouchDispatcher::insert(TouchDelegate* delegate, int priority, bool swallows)
{
    if (Handler* existing = find(delegate)) {
        existing->swallows = swallows;
        // With an unchanged priority the entry keeps its place and its claimed touches.
        if (existing->priority == priority) {
            return;
        }
        // A new priority re-sorts the delegate as if it had just registered.
        existing->removed = true;
        m_handlers.erase(
            std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
            m_handlers.end());
    }
    Handler handler;
    handler.delegate = delegate;
    handler.priority = priority;
    handler.swallows = swallows;
    handler.order = m_nextOrder++;
    // upper_bound lands after equal priorities, which keeps registration order: adding 0 to 0, 0,
    // 5 inserts at index 2.
    auto position = std::upper_bound(m_handlers.begin(), m_handlers.end(), priority,
                                     [](int p, const Handler& h) { return p < h.priority; });
    m_handlers.insert(position, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) {
        return;
    }
    // Inserting now could reallocate the list that dispatch is walking. One waiting entry is kept
    // per delegate, and the latest call wins.
    if (m_dispatching > 0) {
        for (Pending& pending : m_toAdd) {
            if (pending.delegate == delegate) {
                pending.priority = priority;
                pending.swallows = swallowsTouches;
                return;
            }
        }
        m_toAdd.push_back({delegate, priority, swallowsTouches});
        return;
    }
    insert(delegate, priority, swallowsTouches);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    // Also cancels an addition still waiting, so adding and then removing within one dispatch
    // leaves nothing behind.
    m_toAdd.erase(std::remove_if(m_toAdd.begin(), m_toAdd.end(),
                                 [delegate](const Pending& p) { return p.delegate == delegate; }),
                  m_toAdd.end());
    Handler* handler = find(delegate);
    if (!handler) {
        return;
    }
    handler->removed = true;
    if (m_dispatching == 0) {
        applyPending();
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const
{
    if (find(delegate)) {
        return true;
    }
    return std::any_of(m_toAdd.begin(), m_toAdd.end(),
                       [delegate](const Pending& p) { return p.delegate == delegate; });
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const
{
    // During a dispatch an existing entry answers first, so a changed priority shows up only once
    // it is applied.
    if (const Handler* handler = find(delegate)) {
        return handler->priority;
    }
    for (const Pending& pending : m_toAdd) {
        if (pending.delegate == delegate) {
            return pending.priority;
        }
    }
    return 0;
}

void TouchDispatcher::removeAllDelegates()
{
    if (m_dispatching > 0) {
        for (Handler& handler : m_handlers) {
            handler.removed = true;
        }
        m_toAdd.clear();
        return;
    }
    m_handlers.clear();
    m_toAdd.clear();
    m_touches.clear();
}

void TouchDispatcher::applyPending()
{
    // Removals go first, so a delegate removed and added again in one dispatch gets a fresh entry.
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
        m_handlers.end());
    if (m_toAdd.empty()) {
        return;
    }
    // Adding may register more; take the list first (the two lists trade places, each keeping
    // its storage for the next time).
    m_adding.swap(m_toAdd);
    for (const Pending& pending : m_adding) {
        insert(pending.delegate, pending.priority, pending.swallows);
    }
    m_adding.clear();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, const Vec2& location)
{
    if (!m_enabled) {
        return;
    }
    auto touchIt =
        std::find_if(m_touches.begin(), m_touches.end(), [id](const Touch& t) { return t.getId() == id; });
    if (phase == TouchPhase::began) {
        if (touchIt != m_touches.end()) {
            // A touch that began twice lost its end somewhere; the old one is over.
            m_touches.erase(touchIt);
            for (Handler& handler : m_handlers) {
                handler.claimed.erase(std::remove(handler.claimed.begin(), handler.claimed.end(), id),
                                      handler.claimed.end());
            }
        }
        m_touches.emplace_back(id, location);
        // emplace_back may move the storage, so the iterator is taken again.
        touchIt = m_touches.end() - 1;
    } else {
        if (touchIt == m_touches.end()) {
            return;
        }
        touchIt->moveTo(location);
    }
    // Delegates get a copy, because a nested dispatch may change m_touches while they run.
    const Touch touch = *touchIt;
    // Erased before delivery, so a callback that cancels all touches does not end this one twice.
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled) {
        m_touches.erase(touchIt);
    }

    // Counts nesting depth: a dispatch made by a delegate must not apply changes while the outer
    // loop still runs.
    ++m_dispatching;
    // Handlers are only marked removed during a dispatch and additions wait, so indices stay
    // valid while delegates run.
    const std::size_t count = m_handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Handler& handler = m_handlers[i];
        if (handler.removed) {
            continue;
        }
        if (phase == TouchPhase::began) {
            if (handler.delegate->onTouchBegan(touch)) {
                Handler& after = m_handlers[i];
                // A delegate that removed itself while claiming gets no claim, but its swallow
                // flag still stops the touch here.
                if (!after.removed) {
                    after.claimed.push_back(id);
                }
                if (after.swallows) {
                    break;
                }
            }
            continue;
        }
        auto claim = std::find(handler.claimed.begin(), handler.claimed.end(), id);
        if (claim == handler.claimed.end()) {
            continue;
        }
        // The flag is read and the claim dropped before the callback, which may itself change this
        // handler.
        const bool swallows = handler.swallows;
        if (phase != TouchPhase::moved) {
            handler.claimed.erase(claim);
        }
        TouchDelegate* delegate = handler.delegate;
        switch (phase) {
        case TouchPhase::moved:
            delegate->onTouchMoved(touch);
            break;
        case TouchPhase::ended:
            delegate->onTouchEnded(touch);
            break;
        case TouchPhase::cancelled:
            delegate->onTouchCancelled(touch);
            break;
        case TouchPhase::began:
            break;
        }
        if (swallows) {
            break;
        }
    }
    --m_dispatching;
    if (m_dispatching == 0) {
        applyPending();
    }
}

void TouchDispatcher::cancelAllTouches()
{
    // While off, dispatch returns without erasing anything and the loop below would never end, so
    // the state is cleared directly and delegates hear nothing.
    if (!m_enabled) {
        m_touches.clear();
        for (Handler& handler : m_handlers) {
            handler.claimed.clear();
        }
        return;
    }
    while (!m_touches.empty()) {
        // Copied because dispatch erases the entry; the cancelled event carries the last known
        // location.
        const Touch touch = m_touches.back();
        dispatch(TouchPhase::cancelled, touch.getId(), touch.getLocation());
    }
}

} // namespace engine
