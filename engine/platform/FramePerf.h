#pragma once

#include "engine/platform/JsonValue.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Per-frame costs for `dump perf`: the thread CPU time of the update part (scene change, input,
/// scheduler, autorelease drain) and of the draw part of each frame, the real time the frame took
/// (its update and draw, without the wait for its turn), and the heap allocations made during it. Recording
/// is off until asked for, so an ordinary run pays nothing.
class FramePerf
{
public:
    struct Frame
    {
        double updateMs = 0;
        double drawMs = 0;
        double wallMs = 0;
        std::uint64_t allocations = 0;
    };

    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const { return m_recording; }

    /// Marks the start of a frame, the end of its update part, the end of its drawing, and its
    /// end: what runs after the drawing (the autorelease drain) counts as update.
    void beginFrame();
    void endUpdate();
    void endDraw();
    void endFrame();

    /// The frames recorded since the last call, as {"frames": [{"update", "draw", "wall",
    /// "allocations"}]} (allocations null where the build cannot count them); starts a new list.
    JsonValue take();

private:
    static double threadCpuMs();
    static double wallMs();

    bool m_recording = false;
    bool m_inFrame = false;
    double m_frameStartMs = 0;
    double m_wallStartMs = 0;
    double m_updateEndMs = 0;
    double m_drawEndMs = 0;
    std::uint64_t m_allocationsAtStart = 0;
    Frame m_current;
    std::vector<Frame> m_frames;
};

} // namespace engine
