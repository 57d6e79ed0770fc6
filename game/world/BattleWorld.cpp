#include "game/world/BattleWorld.h"

#include "game/world/EmptyBattleWorld.h"

namespace {

BattleWorld::Provider& installedProvider()
{
    static BattleWorld::Provider provider = nullptr;
    return provider;
}

} // namespace

BattleWorld& BattleWorld::find()
{
    if (const Provider provider = installedProvider()) {
        // The provider gives the one battle scene there is, made on this first question.
        if (BattleWorld* world = provider()) {
            s_found = world;
            return *world;
        }
    }
    static EmptyBattleWorld empty;
    return empty;
}

bool BattleWorld::setProvider(Provider provider)
{
    installedProvider() = provider;
    s_found = nullptr;
    return true;
}
