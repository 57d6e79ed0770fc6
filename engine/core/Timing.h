#pragma once

namespace engine {

/// Tolerance when comparing scheduler times: sums of frame steps such as 30 × (1/60) land a hair
/// below the exact value, and a timer or action due then must still fire on that frame.
constexpr double kTimeEpsilon = 1e-6;

} // namespace engine
