#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace engine {

/// A button inside a Menu. The menu asks it to show itself selected while a touch is on it and
/// activates it when the touch ends on it. Anchor defaults to the centre.
class MenuItem : public Node
{
public:
    /// Runs when the item is activated; `sender` is the item.
    using Callback = std::function<void(MenuItem* sender)>;

    /// An item with no picture (size 0 × 0 unless set). Autoreleased.
    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { m_callback = std::move(callback); }

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isSelected() const { return m_selected; }

    /// A touch went onto the item.
    virtual void selected() { m_selected = true; }
    /// The touch left the item or ended.
    virtual void unselected() { m_selected = false; }
    /// Runs the call-back (only while enabled).
    virtual void activate();

    /// True when `worldPoint` lies on the item's content (honouring scale and rotation).
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
