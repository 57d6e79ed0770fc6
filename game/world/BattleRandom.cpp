#include "game/world/BattleRandom.h"

#include "engine/core/Random.h"

std::uint32_t battleRandom()
{
    return engine::Random::next();
}
