/*
 * Follows reference counts through creation, the autorelease pool, a retaining vector and a scoped
 * hold. Tracked counts its live instances in a static shared by the tests, so each one has to
 * bring the count back to zero or the next starts off wrong.
 */
#include <gtest/gtest.h>

#include "engine/core/autorelease_pool.h"
#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/core/ref_vector.h"

namespace {

struct Tracked : eng::Ref {
    static int alive;
    bool initResult = true;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init() { return true; }
    // The argument given to createAutoreleased selects this overload, so passing false makes
    // creation fail.
    bool init(bool ok) { return ok; }
};
int Tracked::alive = 0;

TEST(RefTest, AutoreleasedObjectIsFreedAtDrainUnlessRetained) {
    auto* kept = eng::createAutoreleased<Tracked>();
    auto* dropped = eng::createAutoreleased<Tracked>();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // The count goes from 1 to 2; the drain takes back the pool's one and leaves 1 for the final
    // release.
    kept->retain();
    EXPECT_EQ(Tracked::alive, 2);
    eng::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(RefTest, FailedInitDeletesAndReturnsNull) {
    EXPECT_EQ(eng::createAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    // A failed object must not stay in the pool, where a drain would release freed memory.
    EXPECT_EQ(eng::AutoreleasePool::getInstance()->size(), 0u);
}

TEST(RefTest, RefVectorRetainsOnInsertAndCopyReleasesOnEraseAndDestruction) {
    auto* a = eng::createAutoreleased<Tracked>();
    auto* b = eng::createAutoreleased<Tracked>();
    {
        eng::RefVector<Tracked*> list;
        list.pushBack(a);
        list.pushBack(b);
        // One reference is the pool's, the other the list's.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        {
            eng::RefVector<Tracked*> copy = list;
            EXPECT_EQ(a->getReferenceCount(), 3u);
            EXPECT_EQ(copy.at(1), b);
        }
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_TRUE(list.eraseObject(a));
        // Nothing is left to find, so a repeated erase must not release a second time.
        EXPECT_FALSE(list.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 1u);
        eng::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(Tracked::alive, 1);  // b lives on in the list
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(RefTest, RefHoldKeepsObjectAliveAcrossItsOwnRelease) {
    // Plain new starts the count at 1 and bypasses the pool, so the release below gives up the
    // owner's only reference.
    auto* a = new Tracked();
    {
        eng::RefHold hold(a);
        a->release();  // the owner lets go inside a callback
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
