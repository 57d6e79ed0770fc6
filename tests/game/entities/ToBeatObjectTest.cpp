/*
 * Runs a ToBeatObject frame by frame in a scene with a null renderer and checks its life,
 * geometry, focus marker, life bar and hit effects. The fixture builds the scene, the picture
 * frames and a target with 1000 life; the tests then hit the target and step the director. The two
 * longest tests build a plain reference beside the real object, feed both the same table of hits
 * and compare them after each step. A last test checks the rules that depend on an enemy's kind.
 */
#include "engine/core/Animate.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Director.h"
#include "engine/core/NullRenderer.h"
#include "engine/core/ProgressFromTo.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture.h"
#include "game/data/TowerCatalogue.h"
#include "game/entities/Enemy.h"
#include "game/entities/LifeBar.h"
#include "game/services/LocalizedStringGetter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Has a size but loads no image, which is enough for cutting sprite frames by rectangle.
class FakeTexture : public engine::Texture
{
public:
    FakeTexture() : engine::Texture(256, 256) {}
};

// A target with a 40 × 20 picture, standing on its own in a running scene.
class ToBeatObjectTest : public ::testing::Test
{
protected:
    class Target : public ToBeatObject
    {
    public:
        // The reference from new goes to the autorelease pool, so the target must get a parent or
        // be retained before the pool drains.
        static Target* create()
        {
            Target* target = new Target();
            target->init();
            target->autorelease();
            return target;
        }
    };

    // The order matters: the frames are registered before sprites are created by name, and the
    // life values and picture are set before the life bar is built.
    void SetUp() override
    {
        engine::Director::shared().reset();
        engine::RefPtr<FakeTexture> texture(new FakeTexture());
        // The RefPtr holds its own reference, so this drops the one from new and leaves no extra
        // count behind.
        texture->release();
        for (const char* name : {"picture.png", "lifebar_grey.png", "lifebar_green.png", "lifebar_red.png",
                                 "point_0.png", "point_1.png", "point_2.png"}) {
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 40, 20)), name);
        }
        m_scene = engine::Scene::create();
        engine::Director::shared().runWithScene(m_scene);
        step();
        m_target = Target::create();
        m_target->m_targetSprite = engine::Sprite::create("picture.png");
        m_target->addChild(m_target->m_targetSprite);
        m_target->m_maxLife = m_target->m_life = 1000;
        m_target->createLifeBar();
        m_target->setPosition(100, 100);
        m_scene->addChild(m_target);
    }

    // Resets the director before draining the pool, so that objects waiting there do not reach
    // into the next test.
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::AutoreleasePool::shared().drain();
    }

    // A frame is 1/60 s, so step(30) is half a second and step(180) three seconds.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            engine::Director::shared().step(1.0f / 60, m_renderer);
        }
    }

    engine::NullRenderer m_renderer;
    // Plain pointers without ownership: the running scene keeps both alive until the director is
    // reset.
    engine::Scene* m_scene = nullptr;
    Target* m_target = nullptr;
};

} // namespace

TEST_F(ToBeatObjectTest, LifeNeverDropsBelowZeroAndTheBarCutsThePercentageDown)
{
    // 990.1 damage leaves 9.9 of 1000: 0 percent; the green bar runs in 0.1 s, the red after it.
    m_target->hurt(990.1f);
    EXPECT_NEAR(m_target->m_life, 9.9f, 0.001f);
    // 7 frames are 0.117 s: the 0.1 s green run is over and the red one has barely begun, so red
    // is still above 50. The 30 frames below bring the total to 0.617 s, just past the 0.6 s both
    // runs need.
    step(7);
    EXPECT_EQ(m_target->m_lifeBar->m_greenBar->getPercentage(), 0);
    EXPECT_EQ(m_target->m_lifeBar->m_lifePercent, 0);
    EXPECT_GT(m_target->m_lifeBar->m_redBar->getPercentage(), 50);
    step(30);
    EXPECT_EQ(m_target->m_lifeBar->m_redBar->getPercentage(), 0);
    // 50 damage against the 9.9 left would give -40.1; life stops at 0.
    m_target->hurt(50);
    EXPECT_EQ(m_target->m_life, 0);
}

TEST_F(ToBeatObjectTest, FacingPointIsTheCornerOrEdgeMiddleTowardsThePoint)
{
    // The picture is 40 × 20 centred on the target at (100, 100): box from (80, 90) to (120, 110).
    EXPECT_EQ(m_target->getMinBeatPointByPoint(engine::Vec2(300, 100)), engine::Vec2(120, 100));
    // A point off on both axes picks a corner; one level with the centre on one axis, as in the
    // other two cases, picks the middle of the facing side.
    EXPECT_EQ(m_target->getMinBeatPointByPoint(engine::Vec2(0, 0)), engine::Vec2(80, 90));
    EXPECT_EQ(m_target->getMinBeatPointByPoint(engine::Vec2(100, 300)), engine::Vec2(100, 110));
    EXPECT_EQ(m_target->getTargetMiddlePosition(), engine::Vec2(100, 100));
    // With the enemies' anchor (0.5, 0.1) the middle is 0.4 × the height above the anchor point.
    m_target->m_targetSprite->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    // The picture's bottom edge is 0.1 × 20 = 2 below the target, at 98, so the middle is 98 + 10
    // = 108.
    EXPECT_EQ(m_target->getTargetMiddlePosition(), engine::Vec2(100, 108));
    // The rectangle's y is the target's own 100, not the picture's bottom edge at 98.
    EXPECT_EQ(m_target->getSpriteRect(), engine::Rect(80, 100, 40, 20));
}

TEST_F(ToBeatObjectTest, FocusMarkerIsShownOnceAndCanComeBack)
{
    m_target->showPoint();
    m_target->showPoint();
    // Children are counted by tag because getChildByTag returns a single node and would not reveal
    // a second marker.
    int markers = 0;
    for (engine::Node* child : m_target->getChildren()) {
        markers += child->getTag() == ToBeatObject::kPointTag ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);
    m_target->removePoint();
    EXPECT_FALSE(m_target->m_isPointShown);
    EXPECT_EQ(m_target->getChildByTag(ToBeatObject::kPointTag), nullptr);
    m_target->showPoint();
    EXPECT_NE(m_target->getChildByTag(ToBeatObject::kPointTag), nullptr);
}

TEST_F(ToBeatObjectTest, LifeBarShownByHitsHidesThreeSecondsAfterTheLast)
{
    LifeBar* bar = m_target->m_lifeBar;
    bar->hide();
    bar->show();
    // The second show comes after 2 s. 170 frames later 4.83 s have passed since the first show
    // but only 2.83 s since the second, so a visible bar proves the time restarted. 30 frames more
    // make 3.33 s.
    step(120);
    bar->show();
    step(170);
    EXPECT_TRUE(bar->isVisible());
    step(30);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ToBeatObjectTest, LifeBarShowsInEveryFrameWhatARunPerHitShowed)
{
    // The bar as it was drawn when every hit started its own runs: two timers stepped the same
    // way, side by side with the real bar.
    LifeBar* bar = m_target->m_lifeBar;
    engine::ProgressTimer* green = engine::ProgressTimer::create(engine::Sprite::create("picture.png"));
    engine::ProgressTimer* red = engine::ProgressTimer::create(engine::Sprite::create("picture.png"));
    green->setPercentage(100);
    red->setPercentage(100);
    m_scene->addChild(green);
    m_scene->addChild(red);
    // The percentage the last finished green run reached, shared by all reference runs. Hits that
    // land before a green run ends therefore all start from the same value: 95 and 90 in frame 0
    // both run from 100.
    int lastRun = 100;
    const auto hitBoth = [&](int percent) {
        bar->runProgress(percent);
        green->runAction(engine::Sequence::create(
            {engine::ProgressFromTo::create(0.1f, static_cast<float>(lastRun), static_cast<float>(percent)),
             engine::CallFuncN::create([&, percent](engine::Node*) {
                 // lastRun is read when the green run ends, not when the hit lands. For the first
                 // two hits red thus goes from 100 to 95 and then from 95 to 90. percent is
                 // captured by value because hitBoth has long returned by then.
                 red->runAction(engine::ProgressFromTo::create(0.5f, static_cast<float>(lastRun),
                                                               static_cast<float>(percent)));
                 lastRun = percent;
             })}));
    };
    // Hits in bursts (several a frame, one every few frames) and pauses longer than both runs,
    // each in the middle of a frame (from a timer, before the frame's runs step) or between two.
    const int hitsAt[][3] = {{0, 95, 0}, {0, 90, 0}, {1, 88, 1},  {2, 80, 0},  {5, 79, 1}, {6, 60, 1},
                             {6, 55, 1}, {7, 54, 0}, {40, 50, 1}, {41, 20, 0}, {90, 0, 1}};
    // Index of the next row to play; a row is {frame, percent, 1 if in mid-frame}. Rows must be
    // sorted by frame, with the 0 rows of a frame before its 1 rows, since a row whose turn has
    // passed blocks all that follow.
    std::size_t next = 0;
    int frame = 0;
    const auto hitsOfThisFrame = [&](int inFrame) {
        while (next < std::size(hitsAt) && hitsAt[next][0] == frame && hitsAt[next][2] == inFrame) {
            hitBoth(hitsAt[next][1]);
            ++next;
        }
    };
    // Interval 0 fires the timer in each step. frame is captured by reference and rises only after
    // step(), so the timer sees the same number as the call made before the step.
    m_target->schedule(
        "hits", [&](float) { hitsOfThisFrame(1); }, 0);
    // The last hit is in frame 90, which leaves about 50 frames, or 0.83 s, for both runs to
    // finish at 0.
    for (; frame < 140; ++frame) {
        hitsOfThisFrame(0);
        step();
        ASSERT_EQ(bar->m_greenBar->getPercentage(), green->getPercentage()) << "green, frame " << frame;
        ASSERT_EQ(bar->m_redBar->getPercentage(), red->getPercentage()) << "red, frame " << frame;
    }
    // Guards against a badly ordered table, whose unplayed hits would otherwise go unnoticed.
    ASSERT_EQ(next, std::size(hitsAt));
    EXPECT_EQ(bar->m_lifePercent, 0);
}

TEST_F(ToBeatObjectTest, HitEffectsShowInEveryFrameWhatAPicturePerHitShowed)
{
    // Two tower types whose hits show effects, with their pictures.
    std::vector<int> towers;
    for (int id = TowerCatalogue::kFirstTowerId; id <= TowerCatalogue::kLastTowerId && towers.size() < 2;
         ++id) {
        if (TowerCatalogue::hurtFrames(id) > 1) {
            towers.push_back(id);
        }
    }
    ASSERT_EQ(towers.size(), 2u);
    engine::RefPtr<FakeTexture> texture(new FakeTexture());
    texture->release();
    std::vector<engine::Animation*> animations;
    for (int id : towers) {
        const std::string name = LocalizedStringGetter::shareLocalizedStringGetter()->getTowerNameByID(id);
        const int frames = TowerCatalogue::hurtFrames(id);
        for (int i = 0; i < frames; ++i) {
            // These names have to be in the cache before the animations are built from them below.
            // The frames differ in their x offset, and the comparison later goes by frame pointer,
            // so a wrong animation step is noticed.
            engine::SpriteFrameCache::shared().addSpriteFrame(
                engine::SpriteFrame::create(texture.get(), engine::Rect(static_cast<float>(i), 0, 10, 10)),
                name + "_blast_" + std::to_string(i) + ".png");
        }
    }
    for (std::size_t t = 0; t < towers.size(); ++t) {
        const std::string prefix =
            std::string(LocalizedStringGetter::shareLocalizedStringGetter()->getTowerNameByID(towers[t])) +
            "_blast_";
        const int frames = TowerCatalogue::hurtFrames(towers[t]);
        // Dividing 0.3 s by the frame count makes an effect last 0.3 s, or 18 steps, however many
        // pictures it has.
        animations.push_back(engine::AnimationCache::shared().numbered(prefix.c_str(), frames,
                                                                       0.3f / static_cast<float>(frames)));
    }
    // The effects as they were drawn when every hit made its own picture, side by side.
    engine::Node* shadow = engine::Node::create();
    m_scene->addChild(shadow);
    const auto hitBoth = [&](std::size_t tower) {
        m_target->showHurtEffect(towers[tower], 0);
        engine::Sprite* effect =
            engine::Sprite::createWithSpriteFrame(animations[tower]->getFrames().front().get());
        // The position is in the target's own space although the sprite hangs under shadow. Only
        // local positions are compared, so shadow need not follow the target.
        effect->setPosition(m_target->convertToNodeSpace(m_target->getTargetMiddlePosition()));
        effect->runAction(engine::Sequence::create(
            {engine::Animate::create(animations[tower]),
             engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(true); })}));
        shadow->addChild(effect, 1);
    };
    // Lists frame and position in child order, so the drawing order is compared too. Z order 1
    // separates the effects from the target's other children, and hidden sprites do not count as
    // shown.
    const auto shown = [](engine::Node* parent) {
        std::vector<std::pair<const engine::SpriteFrame*, engine::Vec2>> effects;
        for (engine::Node* child : parent->getChildren()) {
            engine::Sprite* sprite = child->asSprite();
            if (child->getZOrder() == 1 && sprite && sprite->isVisible()) {
                effects.emplace_back(sprite->getDisplayFrame(), sprite->getPosition());
            }
        }
        return effects;
    };
    // Hits of both types in bursts and after pauses longer than an effect, in the middle of a
    // frame (from a timer) or between two, the target moving in between.
    const int hitsAt[][3] = {{0, 0, 0},  {0, 1, 0},  {0, 0, 1},  {3, 0, 1},  {9, 1, 0},  {17, 0, 0},
                             {18, 0, 1}, {40, 1, 1}, {41, 0, 0}, {41, 0, 0}, {80, 1, 0}, {81, 1, 1}};
    // Rows follow the same order rule as in the life bar test, but the middle number is an index
    // into towers, not a tower id.
    std::size_t next = 0;
    int frame = 0;
    const auto hitsOfThisFrame = [&](int inFrame) {
        while (next < std::size(hitsAt) && hitsAt[next][0] == frame && hitsAt[next][2] == inFrame) {
            hitBoth(static_cast<std::size_t>(hitsAt[next][1]));
            ++next;
        }
    };
    m_target->schedule(
        "hits", [&](float) { hitsOfThisFrame(1); }, 0);
    std::size_t most = 0;
    for (; frame < 120; ++frame) {
        // The target moves one unit per frame before the hits land, so an effect that failed to
        // move with it would differ from the reference.
        m_target->setPosition(100 + static_cast<float>(frame), 100);
        hitsOfThisFrame(0);
        step();
        const auto effects = shown(m_target);
        most = std::max(most, effects.size());
        ASSERT_EQ(effects, shown(shadow)) << "frame " << frame;
    }
    ASSERT_EQ(next, std::size(hitsAt));
    // Makes sure effects really overlapped; frame 0 alone starts three.
    EXPECT_GE(most, 3u);
    // The last hit, in frame 81, is over by about frame 99, well before the loop ends.
    EXPECT_TRUE(shown(m_target).empty());
}

TEST(EnemyKinds, WalkingFramesBossesAndSlowImmunity)
{
    for (int kind : {14, 15, 20, 21, 107, 108}) {
        EXPECT_EQ(Enemy::checkframeNum(kind), 4) << kind;
    }
    EXPECT_EQ(Enemy::checkframeNum(1), 2);
    EXPECT_EQ(Enemy::checkframeNum(100), 2);
    // 107 and 108 both have four walking frames but only 107 is immune, so neither rule can be
    // derived from the other.
    EXPECT_TRUE(Enemy::isSlowImmuneKind(107));
    EXPECT_FALSE(Enemy::isSlowImmuneKind(108));
    // 99 and 100 pin the boundary at which an enemy becomes a boss.
    for (const auto& [kind, boss] : {std::pair{150, true}, std::pair{100, true}, std::pair{99, false}}) {
        // The enemy has no parent here, so the RefPtr keeps it alive for the checks.
        engine::RefPtr<Enemy> enemy(Enemy::create());
        enemy->createEnemy(kind, 10, 50, 5);
        EXPECT_EQ(enemy->m_isBoss, boss) << kind;
        EXPECT_EQ(enemy->m_walkDis, 0);
    }
    // This test has no fixture and so no TearDown; it clears the shared director and pool itself,
    // once the enemies' RefPtrs are gone.
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
}
