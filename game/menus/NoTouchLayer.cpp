/*
 * Blocks touches beneath a dialog by switching touch on in init, registering at a fixed priority
 * and accepting whatever touch is offered.
 */
#include "game/menus/NoTouchLayer.h"

#include "engine/core/Director.h"

NoTouchLayer* NoTouchLayer::create()
{
    auto* layer = new NoTouchLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool NoTouchLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void NoTouchLayer::registerWithTouchDispatcher()
{
    engine::Director::shared().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

bool NoTouchLayer::onTouchBegan(const engine::Touch&)
{
    // Accepting the touch is what makes the swallowing registration stop it here.
    return true;
}

void NoTouchLayer::onTouchMoved(const engine::Touch&) {}

void NoTouchLayer::onTouchEnded(const engine::Touch&) {}
