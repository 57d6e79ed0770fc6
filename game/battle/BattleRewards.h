#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {
class Node;
}
class BattleGrid;

/// What a kill or a cleared map pays out on the battle layer: the rising cash pop-ups (kept
/// apart so that they stay readable), the diamonds that fly to the HUD's counter and are saved,
/// and the banner once every map object is gone. It adds its nodes to the battle layer and
/// calls nothing of the battle.
class BattleRewards
{
public:
    BattleRewards(engine::Node& layer, const engine::Size& winSize, const BattleGrid& grid);

    /// A pop-up of `amount` that rises from (x, y) and goes; the cash itself is the battle's.
    void showGetCash(float x, float y, int amount);
    /// One kill in kDiamondDropOdds drops a diamond at `point`, drawn from the battle's dice.
    void checkEnemyDropDiamond(const engine::Vec2& point);
    /// The map has no object left: the clear-all banner rises, waits and fades.
    void showClearAllBanner();

    /// One kill in this many drops a diamond.
    static constexpr unsigned kDiamondDropOdds = 150;

private:
    void diamondMoveOver(engine::Node* node);
    void showClearAll(engine::Node* node);
    void fadeOutClearAll(engine::Node* node);

    engine::Node& m_layer;
    const engine::Size& m_winSize;
    const BattleGrid& m_grid;
    std::vector<engine::Rect> m_livePopUps;
};
