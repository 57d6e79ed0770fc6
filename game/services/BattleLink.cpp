/*
 * Keeps the callbacks that link the shell to the battle in function-local statics, and calls each
 * one only after testing that it is set.
 */
#include "game/services/BattleLink.h"

namespace {

BattleLink::Hooks& installedHooks()
{
    static BattleLink::Hooks hooks;
    return hooks;
}

BattleLink::ResumeOffer& installedResumeOffer()
{
    static BattleLink::ResumeOffer offer = nullptr;
    return offer;
}

} // namespace

void BattleLink::install(const Hooks& hooks)
{
    // Replaces the whole set, so a hook left null in the argument is cleared even if it was
    // installed before.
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

void BattleLink::setResumeOffer(ResumeOffer offer)
{
    installedResumeOffer() = offer;
}

void BattleLink::offerResume(engine::Node* menu)
{
    if (installedResumeOffer()) {
        installedResumeOffer()(menu);
    }
}
