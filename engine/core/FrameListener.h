#pragma once

namespace engine {

/// Told about every frame the director steps, paused or not: a recorder counts frames with it,
/// and a playback feeds its recorded input at the exact frame it once arrived.
class FrameListener
{
public:
    virtual ~FrameListener() = default;
    /// After a pending scene change took effect and before the queued input is delivered.
    virtual void frameWillDeliverInput() = 0;
    /// After the scheduler step (or the paused frame) and the drawing.
    virtual void frameDidEnd() = 0;
};

} // namespace engine
