/*
 * Ties a layer's touch and key registrations to its time on stage. The setters store a wish and
 * act on it at once if the layer is running; otherwise `onEnter` applies it later. `onExit` takes
 * the registrations back but keeps the flags, so entering again restores them.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    // The layer is not yet autoreleased here, so a failed `init` has to delete it directly.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
}

Layer::~Layer()
{
    // The dispatcher and the director are given plain `this` pointers, so both are told to drop
    // them before the object goes away.
    Director& director = Director::shared();
    director.getTouchDispatcher().removeDelegate(this);
    director.removeKeypadLayer(this);
}

bool Layer::init()
{
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled) {
        return;
    }
    // Stored before the running check, because `onEnter` reads it when the layer comes on stage.
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::shared().getTouchDispatcher().removeDelegate(this);
    }
}

void Layer::registerWithTouchDispatcher()
{
    Director::shared().getTouchDispatcher().addTargetedDelegate(this, 0, false);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        Director::shared().addKeypadLayer(this);
    } else {
        Director::shared().removeKeypadLayer(this);
    }
}

void Layer::keyBackClicked() {}

void Layer::keyClicked(Key /*key*/) {}

void Layer::onEnter()
{
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_keypadEnabled) {
        Director::shared().addKeypadLayer(this);
    }
    Node::onEnter();
}

void Layer::onExit()
{
    Director& director = Director::shared();
    director.getTouchDispatcher().removeDelegate(this);
    director.removeKeypadLayer(this);
    Node::onExit();
}

} // namespace engine
