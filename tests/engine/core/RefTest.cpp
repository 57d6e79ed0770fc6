/*
 * Counts destructor calls to show that draining the autorelease pool destroys an object unless a
 * RefPtr still holds it.
 */
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

namespace {

class Counted : public engine::Ref
{
public:
    explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++*m_destroyed; }

private:
    // Not owned; must outlive the object, whose destructor writes here.
    int* m_destroyed;
};

} // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained)
{
    int destroyed = 0;
    auto* loose = new Counted(&destroyed);
    loose->autorelease();
    // The drain gives up the creation reference, leaving only the one kept took: count 1.
    engine::RefPtr<Counted> kept(static_cast<Counted*>((new Counted(&destroyed))->autorelease()));
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}
