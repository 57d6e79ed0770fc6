#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "game/battle/BattleBase.h"
#include "game/battle/BattleHud.h"
#include "game/battle/BattleLayerTags.h"
#include "game/battle/BattleRewards.h"
#include "game/battle/BattleRules.h"
#include "game/battle/BattleSettings.h"
#include "game/battle/LevelEndPanels.h"
#include "game/battle/WaveSpawner.h"
#include "game/entities/BaseSite.h"
#include "game/entities/Enemy.h"
#include "game/entities/GameMapObject.h"
#include "game/entities/MapCell.h"
#include "game/entities/ToBeatObject.h"
#include "game/world/BattleWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class JsonValue;
class Scene;
class Touch;
} // namespace engine
class TopBar;
class TowerSelecter;

/// The layer a battle is fought on. One instance lives for the whole process; every battle scene
/// wraps it. Entities, towers and bullets see it only as their BattleWorld.
///
/// It owns its parts and hands each the few things it needs: the wave spawner (WaveSpawner), the
/// HUD with the hint and the countdown (BattleHud), the pay-outs of kills (BattleRewards), the end
/// panels (LevelEndPanels) and the base (BattleBase). Its own work is split by concern:
/// BattleScene.cpp (frame, loop, speed, pause, tear-down, and what it passes on to its parts),
/// BattleSceneMap.cpp (level map), BattleSceneBase.cpp (the lives the base loses),
/// BattleSceneInput.cpp (taps and the focus target), BattleSceneTowers.cpp (the tower factory),
/// BattleSceneDump.cpp (the state dump), BattleSceneJournal.cpp (replayed inputs).
class BattleScene : public engine::Layer, public BattleWorld, public BattleLayerTags
{
public:
    static constexpr int kMaxBaseDamage = BattleRules::kMaxBaseDamage;
    static constexpr float kGameLogicIntervalSec = 0.05f;
    /// One kill in this many drops a diamond.
    static constexpr unsigned kDiamondDropOdds = BattleRewards::kDiamondDropOdds;

    /// The instance; created on first call and never destroyed.
    static BattleScene* shareBattleScene();
    /// A new scene holding the instance as its only child.
    static engine::Scene* scene();

    /// The rules' start cash and enemy life, under the names the battle has always offered.
    static float startCashForDifficulty(int difficulty)
    {
        return BattleRules::startCashForDifficulty(difficulty);
    }
    static int scaleEnemyLife(int life, int theme, int difficulty)
    {
        return BattleRules::scaleEnemyLife(life, theme, difficulty);
    }

    // Frame, loop, speed and pause (BattleScene.cpp) --------------------------------------------
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;

    void initData();
    void initResurce();
    void releaseData();
    /// Theme, level and difficulty from the save store, the stage data, the map, the HUD, the base
    /// and the countdown (or the hint).
    void startBattleSequence();
    /// The same for a given theme, level and difficulty; retry replays the battle it ends.
    void startBattleSequence(int theme, int level, int difficulty);
    void gameLogic(float dtSec);
    void adjustZorder();
    void speedAdjustCallBack(engine::Node* sender);
    void dealSpeedX1();
    void dealSpeedX2();
    void createPauseIcon();
    void pauseMenuCallBack(engine::Node* sender);
    void menuShowClickCallBack(engine::Node* sender);
    void pauseGameContinueCallBack(engine::Node* sender);
    /// What the pause menu's Continue does, without recording it (Back records itself).
    void continueBattle(engine::Node* sender);
    void pauseGameRetryCallBack(engine::Node* sender);
    void pauseGameBackLevelCallBack(engine::Node* sender);
    /// The app came back to the foreground: the pause menu half a second from now.
    void pauseHomeBack();
    /// Entry `index` of the stage data.
    int getGameDataValue(int index) const;
    /// Refreshes the HUD's cash label; every change of currentCash calls it.
    void updateCashInfo() override;

    // Level map (BattleSceneMap.cpp) ------------------------------------------------------------
    void createMap();
    void loadMapData();
    /// A new free cell at `cell` (z-order 0), replacing the entry of the cell list.
    void insertNewMapCellInMap(int cell) override;
    /// Puts a tower a destroyed map object drops; tests may replace the factory (below).
    bool dropTowerOnCell(int towerId, int cell, int level) override;

    // Waves (WaveSpawner) ----------------------------------------------------------------------
    void checkLoadNextWave() override;
    void removeEnemy(Enemy* enemy) override;
    void createEnemyCloud(float x, float y, int kind) override;
    /// Where the waves stand.
    const WaveState& waves() const { return m_spawner.waves(); }
    WaveState& waves() { return m_spawner.waves(); }

    // The base (BattleSceneBase.cpp; its sprite is m_base's) ------------------------------------
    void checkFishCrash(bool isBoss) override;

    // Taps and the focus target (BattleSceneInput.cpp) ------------------------------------------
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    /// A tap on the map at `location` (design points), as a touch ending there.
    void mapTapAt(const engine::Vec2& location);
    bool setShootTarget(ToBeatObject* target);
    void clearTarget() override;

    // Rewards and level end (BattleRewards, LevelEndPanels) -----------------------------------------
    void showGetCash(float x, float y, int amount) override;
    void checkEnemyDropDiamond(const engine::Vec2& point) override;
    void checkClearAll() override;
    void showLevelSuccessed();
    void showLevelFailed();

    // HUD, hint and countdown (BattleHud) -------------------------------------------------------
    /// The hint's button: the hint goes and the countdown starts.
    void hintSureCallback(engine::Node* sender);
    /// The HUD's top bar while a battle shows it, else null.
    TopBar* topBar() const { return m_hud.topBar(); }

    // The tower factory (BattleSceneTowers.cpp) -------------------------------------------------
    /// Puts a tower of catalogue id `id` (1..19) at level `level` in place of the free cell
    /// `cell`. True when a tower was placed; charges nothing.
    bool createTowerById(int id, int cell, int level);

    // Automation and tests (BattleSceneDump.cpp) ------------------------------------------------
    /// The battle's part of the harness state dump.
    engine::JsonValue dumpState() const;
    /// The towers' part of the dump (an array), filled by the tower factory's file.
    engine::JsonValue dumpTowers() const;
    /// Projectiles in flight.
    int countBullets() const;
    /// Kills enemy `index` of the enemy list as a tower would (pays its cash); false when there
    /// is no living enemy there.
    bool killEnemy(int index);
    /// Kills every living enemy; returns how many.
    int killAllEnemies();
    /// Deals `damage` to map object `index`; false when there is none.
    bool hurtMapObject(int index, float damage);
    /// Replaces the tower factory used by dropped towers (tests only); empty puts it back.
    using TowerFactory = std::function<bool(int towerId, int cell, int level)>;
    void setTowerDropFactory(TowerFactory factory) { m_towerDropFactory = std::move(factory); }
    // Journal and replays (BattleSceneJournal.cpp) ----------------------------------------------
    /// Plays one recorded input ("tap 412 233", "speed 2", "menu" ...); false for an unknown one.
    bool applyJournalInput(const std::vector<std::string>& words);
    /// Tab shows and hides the statistics overlay.
    void keyClicked(engine::Key key) override;
    /// The overlay over the battle, shown or hidden.
    void setStatsOverlayShown(bool shown);
    /// Watching a replay: the playback speed beside the speed toggle.
    void showReplaySpeed(int speed);
    /// Watching a replay: the verdict over the battle.
    void showReplayVerdict(const std::string& text, bool same);

    /// True between initData and releaseData (the lists exist).
    bool hasBattleData() const override { return m_hasBattleData; }

    // The rest of the world's view (BattleScene.cpp) ----------------------------------------------
    std::vector<engine::RefPtr<MapCell>>& mapCells() override { return m_mapCells; }
    std::vector<engine::RefPtr<Enemy>>& enemies() override { return m_enemies; }
    std::vector<engine::RefPtr<GameMapObject>>& mapObjects() override { return m_mapObjects; }
    const std::vector<std::vector<engine::Vec2>>& paths() const override { return m_paths; }
    int pathIndex() const override { return m_spawner.waves().pathIndex; }
    ToBeatObject* focusTarget() const override { return m_shootTarget.get(); }
    engine::Size layerSize() const override { return m_winSize; }
    void addToLayer(engine::Node* node, int zOrder) override;

    // What tests and the battle's commands read ------------------------------------------------
    /// The buildable rectangles of the map.
    const std::vector<engine::RefPtr<BaseSite>>& sites() const { return m_sites; }
    /// The direction each road leaves its start: 0 up, 1 left, 2 down, 3 right.
    const std::vector<int>& pathDirections() const { return m_pathDirections; }
    /// The cell whose menu is open; −1 for none.
    int selectedCell() const { return m_selectedCell; }
    bool isPauseMenuOpen() const { return m_pauseMenuOpen; }
    /// True once the battle is won or lost (its end panel is up).
    bool isLevelOver() const { return m_levelOver; }
    /// The build or tower menu while it is open, else null.
    TowerSelecter* towerSelecter() const { return m_towerSelecter; }

private:
    BattleScene();
    ~BattleScene() override;

    void installBattleLink();
    void openPauseMenu();
    void releaseBattle(bool purgeFrames);
    void setPauseIconPicture(const std::string& picture);
    /// The HUD's countdown is over: taps count and the first wave comes.
    void startFighting();
    /// With no menu open: marks or unmarks the tapped enemy or map object, or opens the cell's menu.
    void openMenuOrMark(const engine::Vec2& point);
    /// With a menu open: the menu answers the tap (build, upgrade, sell or nothing) and closes.
    void answerOpenMenu(const engine::Vec2& point);
    /// A sold tower gives its place back to a free cell.
    void replaceTowerByFreeCell(int cell);

    // State (set by initData) --------------------------------------------------------------------
    engine::Size m_winSize;
    std::vector<engine::RefPtr<MapCell>> m_mapCells;         // by cell number; towers included
    std::vector<engine::RefPtr<Enemy>> m_enemies;            // in spawn order
    std::vector<std::vector<engine::Vec2>> m_paths;          // points in the layer's space
    std::vector<engine::RefPtr<BaseSite>> m_sites;           // buildable rectangles
    std::vector<engine::RefPtr<GameMapObject>> m_mapObjects; // still standing
    std::vector<int> m_pathDirections;                       // 0 up, 1 left, 2 down, 3 right
    int m_selectedCell = -1;
    bool m_pauseMenuOpen = false;
    bool m_levelOver = false;
    TowerSelecter* m_towerSelecter = nullptr; // child of the layer while the build menu is open
    engine::RefPtr<ToBeatObject> m_shootTarget;
    BattleBase m_base;
    bool m_hasBattleData = false;
    TowerFactory m_towerDropFactory;
    // The parts, after the lists they read.
    WaveSpawner m_spawner;
    BattleHud m_hud;
    BattleRewards m_rewards;
    LevelEndPanels m_levelEnd;
};
