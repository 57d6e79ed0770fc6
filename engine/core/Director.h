#pragma once

#include "engine/core/FrameListener.h"
#include "engine/core/Geometry.h"
#include "engine/core/Key.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"

#include <cstdint>
#include <vector>

namespace engine {

class Layer;
class Renderer;
class Scene;

/// The one director: the running scene, the design size, the frame step, pause and quit.
///
/// One frame (`step`): a scene change requested since the last frame takes effect (the old scene
/// leaves the stage, the new one enters and finishes its transition); queued touches and keys
/// are delivered in arrival order; unless paused, the scheduler advances by dt × time scale
/// (per-frame updates, timers, then actions); the running scene is drawn; the autorelease pool
/// is drained. While paused, touches, keys, menus and drawing go on; nothing scheduled runs.
class Director
{
public:
    static Director& shared();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scene* getRunningScene() const { return m_runningScene.get(); }
    /// Starts the first scene; like `replaceScene`, it takes effect at the start of the next frame.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame (no scene stack). A second
    /// request before that frame wins over the first.
    void replaceScene(Scene* scene);
    /// The scene waiting to replace the running one, or null.
    Scene* getNextScene() const { return m_nextScene.get(); }

    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    /// Asks the application to quit; the platform's loop stops when it sees `isEnding()`.
    void end() { m_ending = true; }
    /// Quits like `end()`, with the status the program exits with.
    void end(int exitStatus)
    {
        m_exitStatus = exitStatus;
        m_ending = true;
    }
    bool isEnding() const { return m_ending; }
    int exitStatus() const { return m_exitStatus; }

    /// How many frames the window's loop steps for each frame it shows (1 normally): a playback
    /// running fast forward shows only the last of them (headless, none is drawn).
    int stepsPerShownFrame() const { return m_stepsPerShownFrame; }
    void setStepsPerShownFrame(int steps) { m_stepsPerShownFrame = steps < 1 ? 1 : steps; }

    /// The one frame listener, or null; the caller keeps it alive while installed.
    void setFrameListener(FrameListener* listener) { m_frameListener = listener; }
    FrameListener* frameListener() const { return m_frameListener; }

    /// The design size in points (800 × 480 unless the application sets another).
    const Size& getWinSize() const { return m_winSize; }
    void setWinSize(const Size& size) { m_winSize = size; }

    /// Seconds per frame the platform's loop aims for (1/60 by default).
    double getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(double intervalSec) { m_animationInterval = intervalSec; }

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_scheduler.getActionManager(); }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }

    /// Input from the platform, in design points; delivered at the next `step`.
    void queueTouch(TouchPhase phase, int id, const Vec2& location);
    /// The Back key (Escape / Backspace on desktop); delivered at the next `step` to every layer
    /// of the running scene that enabled the keypad.
    void queueBackKey();
    /// Another key; delivered like the Back key, to `keyClicked`.
    void queueKey(Key key);

    /// Runs one frame of `dtSec` seconds (unscaled) and draws it into `renderer`.
    void step(float dtSec, Renderer& renderer);
    /// The same frame in its parts, for a loop that times them or draws only when someone looks:
    /// `advance` (scene change, input, scheduler), then optionally `drawScene`, then `endStep`
    /// (autorelease drain, frame count and time).
    void advance(float dtSec);
    void endStep(float dtSec);
    /// Applies a pending scene change now (the first part of `step`).
    void applyPendingScene();
    /// Draws the running scene into `renderer` (begin frame, the tree, end frame), for example
    /// for a screenshot. Changes nothing.
    void drawScene(Renderer& renderer);

    /// Frames stepped since start (or the last reset).
    std::uint64_t getFrameCount() const { return m_frameCount; }
    /// Unscaled seconds stepped since start (or the last reset), paused frames included.
    double getTotalTime() const { return m_totalTime; }

    /// Layers with the keypad enabled register here while they are on stage.
    void addKeypadLayer(Layer* layer);
    void removeKeypadLayer(Layer* layer);

    /// Drops the scenes, every timer, action, touch handler and queued event, and puts pause,
    /// quit, time scale and counters back to their start values. For shutdown and tests.
    void reset();

private:
    Director();

    struct InputEvent
    {
        bool backKey = false;
        bool otherKey = false;
        Key key = Key::tab;
        TouchPhase phase = TouchPhase::began;
        int id = 0;
        Vec2 location;
    };

    void deliverInput();

    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_paused = false;
    bool m_ending = false;
    int m_exitStatus = 0;
    int m_stepsPerShownFrame = 1;
    FrameListener* m_frameListener = nullptr;
    Size m_winSize{800, 480};
    double m_animationInterval = 1.0 / 60.0;
    std::uint64_t m_frameCount = 0;
    double m_totalTime = 0;
    Scheduler m_scheduler;
    TouchDispatcher m_touchDispatcher;
    std::vector<InputEvent> m_input;
    std::vector<InputEvent> m_delivering;
    std::vector<Layer*> m_keypadLayers;
    std::vector<Layer*> m_keypadScratch;
};

} // namespace engine
