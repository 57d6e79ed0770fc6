#pragma once

#include <cstdint>

namespace engine {

/// The one random source of the game: a 32-bit Mersenne Twister (std::mt19937, whose output
/// sequence the C++ standard fixes), so a run with the same seed makes the same choices.
/// The default seed is 5489 until `seed` is called (the platform passes --seed).
class Random
{
public:
    static void seed(std::uint32_t value);
    /// A uniformly distributed unsigned 32-bit number.
    static std::uint32_t next();
    /// next() mod `count` (0 when count is 0): how the game picks one of `count` choices.
    static std::uint32_t nextBelow(std::uint32_t count);
    /// A float in [0, 1).
    static float nextFloat();
};

} // namespace engine
