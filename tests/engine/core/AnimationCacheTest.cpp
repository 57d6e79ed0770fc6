#include "engine/core/AnimationCache.h"

#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

class AnimationCacheTest : public EngineFixture
{
};

std::vector<std::string> namesOf(const Animation* animation)
{
    std::vector<std::string> names;
    for (const RefPtr<SpriteFrame>& frame : animation->getFrames()) {
        names.push_back(frame->getName());
    }
    return names;
}

// One animation per set of pictures and pace, shared; another set or pace is another one.
TEST_F(AnimationCacheTest, SharesOneAnimationPerPicturesAndPace)
{
    addFrames({"hit_0.png", "hit_1.png", "hit_2.png"});
    AnimationCache& cache = AnimationCache::shared();
    Animation* hit = cache.numbered("hit_", 3, 0.1f);
    EXPECT_EQ(namesOf(hit), (std::vector<std::string>{"hit_0.png", "hit_1.png", "hit_2.png"}));
    EXPECT_FLOAT_EQ(hit->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(cache.numbered("hit_", 3, 0.1f), hit);

    struct Case
    {
        const char* what;
        Animation* animation;
        std::vector<std::string> names;
    };
    const Case others[] = {
        {"fewer frames", cache.numbered("hit_", 2, 0.1f), {"hit_0.png", "hit_1.png"}},
        {"another pace", cache.numbered("hit_", 3, 0.2f), {"hit_0.png", "hit_1.png", "hit_2.png"}},
        {"back to the first",
         cache.numbered("hit_", 2, 0.1f, ".png", true),
         {"hit_0.png", "hit_1.png", "hit_0.png"}},
    };
    for (const Case& c : others) {
        EXPECT_NE(c.animation, hit) << c.what;
        EXPECT_EQ(namesOf(c.animation), c.names) << c.what;
    }
}

// A purge or a replaced frame makes the cache forget, so no animation shows a stale frame.
TEST_F(AnimationCacheTest, ForgetsWhenTheFrameCacheChanges)
{
    addFrames({"hit_0.png", "hit_1.png"});
    RefPtr<Animation> before(AnimationCache::shared().numbered("hit_", 2, 0.1f));
    SpriteFrameCache::shared().removeSpriteFrames();
    addFrames({"hit_0.png", "hit_1.png"}, 20, 20);
    Animation* after = AnimationCache::shared().numbered("hit_", 2, 0.1f);
    EXPECT_NE(after, before.get());
    EXPECT_EQ(after->getFrames().at(0).get(), SpriteFrameCache::shared().getSpriteFrameByName("hit_0.png"));
}

// A missing picture is reported once and left out, as a freshly made animation leaves it out.
TEST_F(AnimationCacheTest, LeavesOutAMissingPicture)
{
    addFrames({"gap_0.png", "gap_2.png"});
    expectWarnings();
    Animation* gap = AnimationCache::shared().numbered("gap_", 3, 0.1f);
    EXPECT_EQ(namesOf(gap), (std::vector<std::string>{"gap_0.png", "gap_2.png"}));
    EXPECT_EQ(AnimationCache::shared().numbered("gap_", 3, 0.1f), gap);
}

} // namespace
