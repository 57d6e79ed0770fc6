#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "game/battle/BattleScene.h"
#include "game/services/M3AudioManager.h"

namespace {

constexpr int kTouchPriority = 1;
constexpr int kTargetSound = 12;

} // namespace

void BattleScene::registerWithTouchDispatcher()
{
    // After the engine's menus (−128): the HUD and panel buttons answer first.
    engine::Director::shared().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, false);
}

bool BattleScene::onTouchBegan(const engine::Touch& /*touch*/)
{
    return true;
}

void BattleScene::onTouchEnded(const engine::Touch& /*touch*/)
{
    if (!battleInputEnabled) {
        return;
    }
    // Taps on enemies, map objects and cells come with the build menu.
}

bool BattleScene::setShootTarget(ToBeatObject* target)
{
    if (m_shootTarget) {
        if (m_shootTarget.get() == target) {
            return false;
        }
        m_shootTarget->removePoint();
        clearTarget();
    }
    m_shootTarget = target;
    M3AudioManager::shareInstance()->playSound(kTargetSound);
    return true;
}

void BattleScene::clearTarget()
{
    m_shootTarget = nullptr;
}
