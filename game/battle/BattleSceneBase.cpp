#include "engine/core/LabelAtlas.h"
#include "game/battle/BattleScene.h"

#include <string>

void BattleScene::checkFishCrash(bool isBoss)
{
    // Two enemies can arrive in the frame the base falls: the level is lost once.
    if (m_levelOver) {
        return;
    }
    if (m_base.hit(isBoss, m_spawner.waves().shown)) {
        showLevelFailed();
        return;
    }
    if (auto* lives = dynamic_cast<engine::LabelAtlas*>(getChildByTag(kTagLivesLabel))) {
        lives->setString(std::to_string(kMaxBaseDamage - baseDamage));
    }
}
