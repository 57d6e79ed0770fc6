#include "game/services/BattleLink.h"

namespace {

BattleLink::Hooks& installedHooks()
{
    static BattleLink::Hooks hooks;
    return hooks;
}

} // namespace

void BattleLink::install(const Hooks& hooks)
{
    installedHooks() = hooks;
}

const BattleLink::Hooks& BattleLink::hooks()
{
    return installedHooks();
}

bool BattleLink::isLevelOver()
{
    return installedHooks().isLevelOver && installedHooks().isLevelOver();
}

void BattleLink::pauseHomeBack()
{
    if (installedHooks().pauseHomeBack) {
        installedHooks().pauseHomeBack();
    }
}
