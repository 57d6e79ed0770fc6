#pragma once

namespace engine {

class Touch;

/// Receives single touches from the touch dispatcher. A delegate that returns true from
/// `onTouchBegan` claims the touch and receives its moved / ended / cancelled events.
/// A delegate must be removed from the dispatcher before it is destroyed (Layer does this).
class TouchDelegate
{
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
};

} // namespace engine
