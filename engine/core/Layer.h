#pragma once

#include "engine/core/Key.h"
#include "engine/core/Node.h"
#include "engine/core/TouchDelegate.h"

namespace engine {

/// A full-screen node that can take touches and the Back key. Its anchor is ignored and its
/// content size is the design size.
class Layer : public Node, public TouchDelegate
{
public:
    static Layer* create();
    bool init() override;

    /// While enabled and on stage the layer is a targeted touch delegate, registered through
    /// `registerWithTouchDispatcher()`.
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    /// Registers the layer with the touch dispatcher; override to choose priority and swallowing.
    /// The default is priority 0, not swallowing.
    virtual void registerWithTouchDispatcher();

    /// While enabled and on stage, the Back key calls `keyBackClicked()`.
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);
    /// The Back key was pressed.
    virtual void keyBackClicked();
    /// Another key was pressed (Tab); ignored unless the layer wants it.
    virtual void keyClicked(Key key);

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    ~Layer() override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

} // namespace engine
