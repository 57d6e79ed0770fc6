/*
 * Splits each frame's thread CPU time at marks taken in the order beginFrame, endUpdate, endDraw,
 * endFrame, and keeps one record per frame until take() hands them over. beginFrame does nothing
 * unless recording is on, and the other marks do nothing unless a frame is open, so recording
 * switched on in mid-frame starts with the next whole frame.
 */
#include "engine/platform/FramePerf.h"

#include "engine/platform/AllocationCounter.h"

#include <ctime>

namespace engine {

double FramePerf::threadCpuMs()
{
    // The thread's own CPU time: a frame preempted by another process on a busy machine does
    // not look slow.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

double FramePerf::wallMs()
{
    // Monotonic, so that setting the system's date during a frame cannot distort the difference.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void FramePerf::beginFrame()
{
    if (!m_recording) {
        return;
    }
    m_inFrame = true;
    m_current = Frame();
    m_allocationsAtStart = AllocationCounter::count();
    m_wallStartMs = wallMs();
    m_frameStartMs = threadCpuMs();
    // Both later marks start at the frame's beginning, so a skipped endUpdate or endDraw still
    // leaves a valid time to subtract; with neither called, the whole frame counts as update.
    m_updateEndMs = m_frameStartMs;
    m_drawEndMs = m_frameStartMs;
}

void FramePerf::endUpdate()
{
    if (!m_inFrame) {
        return;
    }
    m_updateEndMs = threadCpuMs();
    m_drawEndMs = m_updateEndMs;
    m_current.updateMs = m_updateEndMs - m_frameStartMs;
}

void FramePerf::endDraw()
{
    if (!m_inFrame) {
        return;
    }
    m_drawEndMs = threadCpuMs();
    m_current.drawMs = m_drawEndMs - m_updateEndMs;
}

void FramePerf::endFrame()
{
    if (!m_inFrame) {
        return;
    }
    m_inFrame = false;
    // CPU marks at 0, 4, 10 and 11 ms give update 4 + 1 = 5 and draw 6.
    m_current.updateMs += threadCpuMs() - m_drawEndMs;
    m_current.wallMs = wallMs() - m_wallStartMs;
    m_current.allocations = AllocationCounter::count() - m_allocationsAtStart;
    // Stored after the count is read: the list growing is not the frame's allocation.
    m_frames.push_back(m_current);
}

JsonValue FramePerf::take()
{
    const bool counted = AllocationCounter::isCounting();
    JsonValue frames = JsonValue::array();
    for (const Frame& frame : m_frames) {
        frames.push(
            JsonValue::object({{"update", frame.updateMs},
                               {"draw", frame.drawMs},
                               {"wall", frame.wallMs},
                               {"allocations", counted ? JsonValue(frame.allocations) : JsonValue()}}));
    }
    m_frames.clear();
    return JsonValue::object({{"frames", std::move(frames)}});
}

} // namespace engine
