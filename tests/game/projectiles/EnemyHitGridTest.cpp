#include "game/projectiles/EnemyHitGrid.h"

#include "engine/core/Node.h"
#include "game/projectiles/BlastArea.h"
#include "game/projectiles/BulletHits.h"
#include "tests/game/towers/families/FamilyFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The grid must answer exactly what a walk over the whole list answers, whatever moved.
class EnemyHitGridTest : public FamilyFixture
{
protected:
    void SetUp() override
    {
        FamilyFixture::SetUp();
        startRange();
        m_bullet = engine::Node::create();
        battle()->addChild(m_bullet, 9000);
    }

    static std::vector<engine::RefPtr<Enemy>>& enemies() { return BattleWorld::current().enemies(); }

    static bool meets(const engine::Node* bullet, const engine::Rect& own, const Enemy* enemy)
    {
        return enemy && !enemy->m_isDead && BulletHits::targetRectIn(bullet, enemy).intersectsRect(own);
    }

    const Enemy* walkAll(const engine::Rect& own)
    {
        for (const engine::RefPtr<Enemy>& enemy : enemies()) {
            if (meets(m_bullet, own, enemy.get())) {
                return enemy.get();
            }
        }
        return nullptr;
    }

    const Enemy* askGrid(const engine::Rect& own)
    {
        return EnemyHitGrid::shared().firstHit(
            enemies(), m_bullet, own, [&](const Enemy* enemy) { return meets(m_bullet, own, enemy); });
    }

    /// Every bullet position of a coarse sweep over the layer, with rectangles from a point to
    /// larger than an enemy: the grid's answer is the walk's.
    void expectSameEverywhere(const char* what)
    {
        for (const engine::Size size :
             {engine::Size(0, 0), engine::Size(8, 8), engine::Size(30, 12), engine::Size(120, 90)}) {
            for (float x = -40; x <= 840; x += 13) {
                for (float y = -40; y <= 520; y += 11) {
                    m_bullet->setPosition(x, y);
                    const engine::Rect own(-size.width / 2, -size.height / 2, size.width, size.height);
                    ASSERT_EQ(askGrid(own), walkAll(own))
                        << what << " at " << x << "," << y << " size " << size.width << "x" << size.height;
                }
            }
        }
    }

    engine::Node* m_bullet = nullptr;
};

TEST_F(EnemyHitGridTest, FindsTheSameFirstEnemyAsTheWalkOverTheWholeList)
{
    // Crowds, overlaps and loners, in an order that is not the order of where they stand.
    std::uint32_t seed = 12345;
    const auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
    };
    for (int i = 0; i < 60; ++i) {
        addEnemy(engine::Vec2(next(800), next(480)));
    }
    for (int i = 0; i < 10; ++i) {
        addEnemy(engine::Vec2(400 + next(10), 240 + next(10)));
    }
    expectSameEverywhere("scattered");

    // A bullet whose rectangle only touches an enemy's edge still hits it.
    Enemy* edge = enemies().front().get();
    const engine::Rect target = BulletHits::targetRectIn(battle(), edge);
    m_bullet->setPosition(target.getMaxX() + 5, target.getMidY());
    const engine::Rect touching(-5, -1, 5, 2);
    EXPECT_EQ(walkAll(touching), edge);
    EXPECT_EQ(askGrid(touching), edge);
}

TEST_F(EnemyHitGridTest, IsMadeAgainWhenAnEnemyMovesOrTheListChangesAndOnlyThen)
{
    Enemy* a = addEnemy(engine::Vec2(100, 270));
    addEnemy(engine::Vec2(300, 270));
    // Enough others on another row that the grid is used rather than a walk over a handful.
    for (int i = 0; i < 6; ++i) {
        addEnemy(engine::Vec2(60.0f + 90.0f * static_cast<float>(i), 440));
    }
    const engine::Rect own(-4, -4, 8, 8);
    m_bullet->setPosition(a->getTargetMiddlePosition() + engine::Vec2(400, 0));
    EXPECT_EQ(askGrid(own), nullptr);
    const std::uint64_t builds = EnemyHitGrid::shared().builds();
    EXPECT_EQ(askGrid(own), nullptr);
    EXPECT_EQ(EnemyHitGrid::shared().builds(), builds) << "nothing moved, yet the grid was made again";

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    };
    const engine::Vec2 home = battle()->getPosition();
    const Change changes[] = {
        {"the enemy walks", [&] { a->setPosition(a->getPosition() + engine::Vec2(200, 0)); }},
        {"its picture moves", [&] { a->m_targetSprite->setPosition(engine::Vec2(100, 0)); }},
        {"its parent moves", [&] { battle()->setPosition(home + engine::Vec2(-50, 0)); }},
        {"a new enemy comes", [&] { addEnemy(engine::Vec2(520, 270)); }},
        {"an enemy leaves", [&] { enemies().erase(enemies().begin()); }},
    };
    for (const Change& change : changes) {
        change.apply();
        for (float x = 0; x <= 800; x += 4) {
            m_bullet->setPosition(x, a->getTargetMiddlePosition().y - battle()->getPositionY());
            ASSERT_EQ(askGrid(own), walkAll(own)) << change.what << " at " << x;
        }
    } // The battle scene outlives the test.
    battle()->setPosition(home);
}

TEST_F(EnemyHitGridTest, ATurnedBulletOrAnEnemyOutOfAllMeasureIsStillAnsweredAsTheWalkDoes)
{
    for (int i = 0; i < 30; ++i) {
        addEnemy(
            engine::Vec2(30.0f + 25.0f * static_cast<float>(i), 200.0f + 4.0f * static_cast<float>(i % 7)));
    }
    // A position that is not a number makes every test pass: that enemy is always asked.
    enemies()[17]->setPosition(std::numeric_limits<float>::quiet_NaN(), 0);
    expectSameEverywhere("not a number");
    enemies()[17]->setPosition(std::numeric_limits<float>::infinity(), 10);
    expectSameEverywhere("infinitely far");
    m_bullet->setRotation(30);
    m_bullet->setScale(2);
    expectSameEverywhere("turned and scaled");
}

TEST_F(EnemyHitGridTest, RangeAndBlastQuestionsLeaveOutOnlyEnemiesThatMiss)
{
    std::uint32_t seed = 777;
    const auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
    };
    for (int i = 0; i < 50; ++i) {
        addEnemy(engine::Vec2(next(800), next(480)));
    }
    // A picture anchored off its middle: its facing point lies further from its middle.
    enemies()[3]->m_targetSprite->setAnchorPoint(engine::Vec2(0.9f, 0.1f));
    const auto listed = [](const std::vector<std::uint32_t>* near, std::uint32_t index) {
        return std::find(near->begin(), near->end(), index) != near->end();
    };
    EnemyHitGrid& grid = EnemyHitGrid::shared();
    for (const float range : {0.0f, 35.0f, 160.0f}) {
        for (float x = -20; x <= 820; x += 37) {
            for (float y = -20; y <= 500; y += 29) {
                const engine::Vec2 point(x, y);
                const std::vector<std::uint32_t>* near = grid.mayBeWithin(enemies(), point, range);
                ASSERT_NE(near, nullptr);
                ASSERT_TRUE(std::is_sorted(near->begin(), near->end()));
                for (std::uint32_t i = 0; i < enemies().size(); ++i) {
                    const Enemy* enemy = enemies()[i].get();
                    if (point.distance(enemy->getMinBeatPointByPoint(point)) <= range) {
                        ASSERT_TRUE(listed(near, i)) << "enemy " << i << " in range " << range << " of " << x
                                                     << "," << y << " was left out";
                    }
                }
            }
        }
    }
    // A blast asks only the enemies it may cover, once the grid is up to date.
    engine::Node* blast = engine::Node::create();
    blast->setContentSize(engine::Size(90, 60));
    blast->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    battle()->addChild(blast, 9000);
    for (float x = 0; x <= 800; x += 41) {
        for (float y = 0; y <= 480; y += 31) {
            blast->setPosition(x, y);
            askGrid(engine::Rect(0, 0, 1, 1));
            const BlastArea area(blast);
            const ListSnapshot<Enemy> near = area.enemiesNear();
            for (const engine::RefPtr<Enemy>& enemy : enemies()) {
                if (area.covers(enemy.get())) {
                    ASSERT_NE(std::find(near.begin(), near.end(), enemy), near.end())
                        << "a covered enemy was left out at " << x << "," << y;
                }
            }
            ASSERT_LT(near.size(), enemies().size()) << "the grid was not asked at " << x << "," << y;
        }
    }
    // A scaled enemy's facing point is not bound to its middle: the range question gives up.
    enemies()[7]->setScale(3);
    EXPECT_EQ(grid.mayBeWithin(enemies(), engine::Vec2(400, 240), 50), nullptr);
}

} // namespace
