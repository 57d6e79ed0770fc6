#include "game/world/BattleRandom.h"

#include <random>

namespace {

// The standard fixes mt19937's output sequence, so a seed means the same numbers everywhere.
std::mt19937& generator()
{
    static std::mt19937 instance;
    return instance;
}

} // namespace

void BattleRandom::seed(std::uint32_t value)
{
    generator().seed(value);
}

std::uint32_t BattleRandom::next()
{
    return static_cast<std::uint32_t>(generator()());
}

std::uint32_t battleRandom()
{
    return BattleRandom::next();
}
