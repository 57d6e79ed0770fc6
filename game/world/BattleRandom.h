#pragma once

#include <cstdint>

/// A uniformly distributed unsigned 32-bit number for the battle's random choices (path
/// rotation, idle animations, drops, death sounds), from the process's one seedable generator.
std::uint32_t battleRandom();
