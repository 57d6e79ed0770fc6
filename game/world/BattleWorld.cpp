#include "game/world/BattleWorld.h"

#include "game/world/EmptyBattleWorld.h"

namespace {

BattleWorld::Provider& installedProvider()
{
    static BattleWorld::Provider provider = nullptr;
    return provider;
}

} // namespace

BattleWorld& BattleWorld::current()
{
    if (const Provider provider = installedProvider()) {
        if (BattleWorld* world = provider()) {
            return *world;
        }
    }
    static EmptyBattleWorld empty;
    return empty;
}

bool BattleWorld::setProvider(Provider provider)
{
    installedProvider() = provider;
    return true;
}
