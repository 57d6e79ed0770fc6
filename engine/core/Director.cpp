/*
 * Drives the frame: step is advance, drawScene and endStep in that order, and a loop that skips
 * drawing must still call endStep, which drains the autorelease pool. Scene changes and input are
 * only stored when requested; advance applies them before the scheduler runs. Touches and keys
 * share one queue, which keeps their arrival order.
 */
#include "engine/core/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"

#include <algorithm>

namespace engine {

Director& Director::shared()
{
    // Never destroyed: nodes still alive at exit reach it from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director()
{
    m_input.reserve(64);
    m_delivering.reserve(64);
}

void Director::runWithScene(Scene* scene)
{
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        return;
    }
    // The reference keeps an autoreleased scene alive through the drain that ends this frame.
    // Since null is ignored above, it cannot cancel a pending change.
    m_nextScene = scene;
}

void Director::applyPendingScene()
{
    if (!m_nextScene) {
        return;
    }
    RefPtr<Scene> old = std::move(m_runningScene);
    // The new scene is already the running one when the old scene's exit hooks run, so
    // getRunningScene returns the new one there.
    m_runningScene = std::move(m_nextScene);
    m_nextScene = nullptr;
    if (old) {
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
    // This extra reference keeps the scene alive if its own onEnter calls applyPendingScene or
    // reset.
    RefPtr<Scene> entering = m_runningScene;
    entering->onEnter();
    // The scene may have been replaced again from its own hook; only the current one finishes.
    if (m_runningScene == entering && entering->isRunning()) {
        entering->onEnterTransitionDidFinish();
    }
    if (old) {
        // The pictures only the old screen showed go with it, once the new one holds its own.
        old = nullptr;
        TextureCache::shared().removeUnusedTextures();
    }
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& location)
{
    // With both key flags left false, deliverInput takes the event for a touch.
    InputEvent event;
    event.phase = phase;
    event.id = id;
    event.location = location;
    m_input.push_back(event);
}

void Director::queueBackKey()
{
    InputEvent event;
    event.backKey = true;
    m_input.push_back(event);
}

void Director::queueKey(Key key)
{
    InputEvent event;
    event.otherKey = true;
    event.key = key;
    m_input.push_back(event);
}

void Director::addKeypadLayer(Layer* layer)
{
    // A layer is listed once, so one key press reaches it once. The list does not own its layers:
    // each must be removed before it is destroyed.
    if (layer && std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) == m_keypadLayers.end()) {
        m_keypadLayers.push_back(layer);
    }
}

void Director::removeKeypadLayer(Layer* layer)
{
    m_keypadLayers.erase(std::remove(m_keypadLayers.begin(), m_keypadLayers.end(), layer),
                         m_keypadLayers.end());
}

void Director::deliverInput()
{
    // Swapping leaves m_input free for handlers: what they queue waits for the next frame and
    // cannot disturb this loop. Both buffers keep their capacity.
    m_delivering.swap(m_input);
    for (const InputEvent& event : m_delivering) {
        if (!event.backKey && !event.otherKey) {
            m_touchDispatcher.dispatch(event.phase, event.id, event.location);
            continue;
        }
        // A handler may remove other layers (or itself); ask only those still registered.
        m_keypadScratch.assign(m_keypadLayers.begin(), m_keypadLayers.end());
        for (Layer* layer : m_keypadScratch) {
            if (std::find(m_keypadLayers.begin(), m_keypadLayers.end(), layer) != m_keypadLayers.end()) {
                if (event.backKey) {
                    layer->keyBackClicked();
                } else {
                    layer->keyClicked(event.key);
                }
            }
        }
    }
    m_delivering.clear();
}

void Director::step(float dtSec, Renderer& renderer)
{
    advance(dtSec);
    drawScene(renderer);
    endStep(dtSec);
}

void Director::advance(float dtSec)
{
    applyPendingScene();
    if (m_frameListener) {
        m_frameListener->frameWillDeliverInput();
    }
    deliverInput();
    // Checked after input, so a handler that pauses stops the scheduler in the same frame.
    if (!m_paused) {
        m_scheduler.update(dtSec);
    }
}

void Director::endStep(float dtSec)
{
    // The listener runs before the drain and the count, so it still sees this frame's autoreleased
    // objects and the old frame number.
    if (m_frameListener) {
        m_frameListener->frameDidEnd();
    }
    AutoreleasePool::shared().drain();
    ++m_frameCount;
    m_totalTime += dtSec;
}

void Director::drawScene(Renderer& renderer)
{
    renderer.beginFrame();
    if (m_runningScene) {
        m_runningScene->visit(renderer, AffineTransform::identity());
    }
    renderer.endFrame();
}

void Director::reset()
{
    m_nextScene = nullptr;
    if (RefPtr<Scene> old = std::move(m_runningScene)) {
        m_runningScene = nullptr;
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
    m_touchDispatcher.removeAllDelegates();
    m_touchDispatcher.setEnabled(true);
    m_scheduler.reset();
    m_input.clear();
    m_keypadLayers.clear();
    m_paused = false;
    m_ending = false;
    m_exitStatus = 0;
    m_stepsPerShownFrame = 1;
    m_winSize = Size(800, 480);
    m_animationInterval = 1.0 / 60.0;
    m_frameCount = 0;
    m_totalTime = 0;
    // Drained last, so that objects autoreleased during the teardown above go too.
    AutoreleasePool::shared().drain();
}

} // namespace engine
