#pragma once

#include "engine/core/Layer.h"

/// The modal blocker under a dialog: a swallowing touch handler of priority −100000 that claims
/// every touch, so nothing with a larger priority number (every ordinary menu and layer) sees one.
/// A dialog's own menus use kDialogMenuPriority to be asked first. Draws nothing.
class NoTouchLayer : public engine::Layer
{
public:
    static constexpr int kTouchPriority = -100000;
    static constexpr int kDialogMenuPriority = -200000;
    /// The z-order a dialog gives the blocker, below its own pictures.
    static constexpr int kZOrder = 1000;

    static NoTouchLayer* create();
    bool init() override;
    void registerWithTouchDispatcher() override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    NoTouchLayer() = default;
};
