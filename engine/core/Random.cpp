/*
 * Draws numbers from one shared generator with a fixed initial seed, so the same calls give the
 * same sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator()
{
    static std::mt19937 instance(5489u);
    return instance;
}

} // namespace

void Random::seed(std::uint32_t value)
{
    generator().seed(value);
}

std::uint32_t Random::next()
{
    return static_cast<std::uint32_t>(generator()());
}

std::uint32_t Random::nextBelow(std::uint32_t count)
{
    return count == 0 ? 0 : next() % count;
}

float Random::nextFloat()
{
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

} // namespace engine
