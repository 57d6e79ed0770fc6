#pragma once

#include <cstdint>

/// The battle's own random numbers (path rotation, idle animations, drops, death sounds). Each
/// battle reseeds it from its journal's seed when it starts, so what the menus drew before has
/// no effect and a replay draws the same numbers in the same order.
class BattleRandom
{
public:
    static void seed(std::uint32_t value);
    static std::uint32_t next();
};

/// A uniformly distributed unsigned 32-bit number from the battle's generator.
std::uint32_t battleRandom();
