#include "engine/platform/JsonValue.h"
#include "game/battle/BattleScene.h"

bool BattleScene::createTowerById(int /*id*/, int /*cell*/, int /*level*/)
{
    // No tower types exist yet: nothing is placed.
    return false;
}

engine::JsonValue BattleScene::dumpTowers() const
{
    return engine::JsonValue::array();
}

int BattleScene::countBullets() const
{
    return 0;
}
