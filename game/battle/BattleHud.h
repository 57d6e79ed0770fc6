#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}
class BattleGrid;
class MapCell;
class TopBar;
struct WaveState;

/// What the battle shows over its map before and around the fight: the top bar with the speed
/// toggle, diamonds and lives, the theme's first-level hint, and the countdown with the arrows at
/// each road's start. It adds its nodes to the battle layer and reads the battle's map; what the
/// battle does when the toggle is tapped or the countdown ends it learns through its hooks.
class BattleHud
{
public:
    struct Hooks
    {
        /// The x1 / x2 toggle was tapped (the toggle is the sender).
        std::function<void(engine::Node* sender)> speedToggled;
        /// "Go" has faded: the battle takes taps and sends its first wave.
        std::function<void()> countDownOver;
    };

    BattleHud(engine::Node& layer, const engine::Size& winSize, const BattleGrid& grid,
              const std::vector<std::vector<engine::Vec2>>& paths, const std::vector<int>& pathDirections,
              const std::vector<engine::RefPtr<MapCell>>& mapCells);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    /// The top bar (waves and cash), the speed toggle, the diamonds and the lives.
    void createTopBar(const WaveState& waves);
    /// The top bar while a battle shows it; null before createTopBar and after forgetNodes.
    TopBar* topBar() const { return m_topBar; }
    /// The layer's children are gone (the battle ended): the HUD holds none of them any more.
    void forgetNodes() { m_topBar = nullptr; }

    /// The hint over the map; its button starts the countdown.
    void creatHint();
    void hintSureCallback(engine::Node* sender);
    /// "3, 2, 1, go", the arrows at every road's start and the marks on the free cells.
    void startCountDown();

private:
    void showGameStartCountDown1();
    void showGameStartCountDown2(int path);
    void showGameStartCountDown3();
    void playCountDownTime();
    void playTimeGo();
    void removeCountDown(engine::Node* node);

    engine::Node& m_layer;
    const engine::Size& m_winSize;
    const BattleGrid& m_grid;
    const std::vector<std::vector<engine::Vec2>>& m_paths;
    const std::vector<int>& m_pathDirections; // 0 up, 1 left, 2 down, 3 right
    const std::vector<engine::RefPtr<MapCell>>& m_mapCells;
    Hooks m_hooks;
    TopBar* m_topBar = nullptr; // child of the layer
};
