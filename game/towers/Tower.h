#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SpriteFrame.h"
#include "game/entities/MapCell.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class JsonValue;
class Sprite;
} // namespace engine
class Bullet;
class ToBeatObject;

/// Base of every tower on the battle map. A tower takes a free cell's place in the battle's cell
/// list, looks for something to shoot every `m_attackSpeed` seconds, plays its fire animation
/// and launches a bullet. It carries the stats of its type and level, knows its upgrade and sell
/// prices, shows a mark while the player can afford the next upgrade, and takes stat bonuses
/// from neighbouring aura towers.
///
/// The families override the virtual operations below (their order is the slot order the
/// families rely on). Every tower class is made through its static create(); `m_cellKind` and
/// `m_towerId` are set before Tower::init runs (by create(), or by the constructor of a shared
/// family base such as TowerDebuff).
class Tower : public MapCell
{
public:
    /// Children found again by tag.
    static constexpr int kTagChargeBarFrame = 1000;
    static constexpr int kTagChargeBarFill = 1001;
    static constexpr int kTagSuperSprite = 1002;
    static constexpr int kTagAuraIcon = 2000;
    static constexpr int kTagUpgradeMark = 3000;

    /// Drawing order of the tower's own children.
    static constexpr int kZRange = 0;
    static constexpr int kZBase = 4;
    static constexpr int kZBody = 5;
    static constexpr int kZUpgradeMark = 10;
    static constexpr int kZAuraIcon = 20;

    /// Seconds per frame of the fire animation.
    static constexpr float kFireFrameSec = 0.075f;
    /// Interval of the upgrade-mark check, from placement on.
    static constexpr float kUpgradeCheckSec = 0.1f;
    /// How often a tower without auras looks for new ones.
    static constexpr float kAuraListenSec = 0.25f;

    // Schedule keys.
    static const char* const kCheckAttackKey;
    static const char* const kCheckUpdateAbleKey;
    static const char* const kPlayEffectKey;

    /// Clears the pictures and the level, computes the level-0 stats (power, range, speed, in
    /// that order) and empties the aura list. Each tower class sets `m_cellKind` and `m_towerId`
    /// before calling it.
    bool init() override;

    // Virtual operations, in slot order (the first three come from MapCell) -----------------

    using MapCell::createSprite;
    /// Shows the selection frame and the range circle, scaled to the range.
    void showWhatToDo() override;
    void hideWhatToDo() override;
    /// The tower's pictures for catalogue id `id`: selection frame, range circle, body, plinth,
    /// and the aura-icon loop.
    virtual void createSprite(int id);
    /// The periodic target search: the focus target first, then the first living enemy in range
    /// in spawn order; hands the result (or null) to attackLogic.
    virtual void checkAttack(float dtSec);
    /// Reacts to the search result; `target` may be null. The base does nothing; firing towers
    /// use usualAttackLogic or their own.
    virtual void attackLogic(ToBeatObject* target);
    /// Upgrades by one level and charges the price; it does not test the cash itself.
    virtual void towerUpdate();
    /// Sets a level without charging (placement); a level outside 0..3 is ignored.
    virtual void initTowerLevel(int level);
    /// Runs when the player sells the tower; the base does nothing.
    virtual void sell();
    /// Launches the shot at `target` (null for towers that fire without one).
    virtual void createBullet(ToBeatObject* target);
    /// Plays the fire animation aimed at `aim`, then createBullet(target).
    virtual void toFire(ToBeatObject* target, const engine::Vec2& aim);
    /// Runs when level 3 is reached; the base does nothing.
    virtual void fullLevelAction();
    /// Records one aura from a neighbour and recomputes the stats.
    virtual void addEffect(int kind);
    /// Forgets one aura of that kind, if any, and recomputes the stats.
    virtual void removeEffect(int kind);
    /// Recomputes the stats, then applies the power aura once if any neighbour grants it.
    virtual void checkEffect();
    /// Recompute and store the stats from the catalogue at the tower's id and level.
    virtual void getTowerAttackPower();
    virtual void getTowerAttackSpeed();
    virtual void getTowerAttackRange();
    /// The price of the next upgrade (asked only below level 3).
    virtual int getUpdatePrice();
    /// The cash returned on selling at the current level.
    virtual int getSellPrice();

    // Non-virtual operations -----------------------------------------------------------------

    /// Collects the auras of the aura towers left, right, above and below `cell`.
    void checkAroundEffectTower(int cell);
    /// The aura kind of the aura tower on `cell`, or −1 when the cell holds anything else.
    int checkAroundTowerType(int cell);
    /// Starts the target search: every `m_attackSpeed` seconds, first one interval from now.
    void checkAttackStart();
    /// Re-schedules the target search with the current interval.
    void restartCheckAttack();
    /// Shows the idle frame of the current level.
    void setFirstFrame();
    /// Cycles the icons of the recorded auras, or looks again in a quarter second.
    void listenEffect();
    void playEffectCallBack();
    /// The upgrade mark, every 0.1 s from placement: visible while the next upgrade is
    /// affordable; hidden for good at level 3.
    void checkUpdateAble();

    /// Adds the family's own fields (charge, ready flags, face, savings, locked target) to the
    /// tower's entry of the state dump; the base adds nothing.
    virtual void dumpFamily(engine::JsonValue& entry) const;

    /// The usual reaction of a firing tower: fire at the target's middle, or with no target
    /// stop and show the idle frame.
    void usualAttackLogic(ToBeatObject* target);
    /// The same but the body keeps its current frame when there is no target.
    void fireOrStop(ToBeatObject* target);
    /// Stops the tower's and the body's actions.
    void stopFiring();
    /// The cells left, right, above and below `cell` that lie on the grid, in that order.
    static std::vector<int> neighbourCells(int cell);
    /// Sets the bullet off from `position` (usually the tower's): added to the battle layer just
    /// under the tower, started towards its aim and updated every frame.
    void launchBullet(Bullet* bullet, const engine::Vec2& position);
    void launchBullet(Bullet* bullet);
    /// Aims `bullet` from the tower at `target` and the fire point, gives it the pictures of the
    /// tower's type, level and power, and launches it.
    void launchAimedBullet(Bullet* bullet, ToBeatObject* target);
    /// Picture name of this tower's type (see TowerPictures::name).
    std::string pictureName(const std::string& pattern, std::initializer_list<int> numbers = {}) const;

    // Fields, in declaration order -----------------------------------------------------------

    int m_towerId = 0;
    int m_towerLevel = 0;
    float m_attackSpeed = 0;
    float m_attackRange = 0;
    float m_attackPower = 0;
    engine::Sprite* m_bodySprite = nullptr;  // child at z 5
    engine::Sprite* m_rangeSprite = nullptr; // child at z 0, hidden unless the menu is open
    engine::Sprite* m_baseSprite = nullptr;  // child at z 4
    engine::RefPtr<engine::SpriteFrame> m_firstFrame;
    engine::Sprite* m_upgradeMark = nullptr; // child at z 10 once the first check ran
    engine::Vec2 m_firePoint;
    std::vector<int> m_effectList; // one aura kind per neighbouring aura tower

protected:
    Tower() = default;

    /// Runs `init()` on a new tower and hands it back autoreleased, or null (released) when the
    /// initialisation fails. For the classes' create().
    template <typename T> static T* finishCreate(T* tower)
    {
        if (!tower->init()) {
            tower->release();
            return nullptr;
        }
        tower->autorelease();
        return tower;
    }

    /// Shows the idle frame of `level` on the body and keeps it as `m_firstFrame`.
    void showLevelFrame(int level);
    /// The fire frames of picture row `row` (every frame, then the first again), `frameSec` each.
    engine::Animation* fireAnimation(int row, float frameSec = kFireFrameSec) const;
    /// toFire with the fire frames of picture row `row`: sets the fire point, plays the frames
    /// on the body, then createBullet(target) (at once when there is no body).
    void fireWithFramesOf(int row, ToBeatObject* target, const engine::Vec2& aim);
    /// Distance from the tower to the point of `target` that faces it.
    float distanceTo(const ToBeatObject* target) const;
};
