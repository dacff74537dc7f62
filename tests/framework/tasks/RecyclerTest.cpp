#include "framework/tasks/Recycler.h"
#include "support/AudioThreadGuard.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Counts
{
    int constructed = 0;
    int destroyed = 0;
    int payloadsReleased = 0;
};

Counts counts;

class Element : public Recyclable
{
public:
    Element() { ++counts.constructed; }
    ~Element() override { ++counts.destroyed; }
    void releasePayload() override { ++counts.payloadsReleased; }
};

struct Recycling : ::testing::Test
{
    void SetUp() override { counts = {}; }
};
} // namespace


TEST_F (Recycling, takesPrefilledElementsAndAllocatesOnlyWhenEmpty)
{
    {
        Recycler<Element> pool (3, 1, true);
        EXPECT_EQ (counts.constructed, 3);

        std::vector<Element*> taken;
        for (int i = 0; i < 3; ++i)
            taken.push_back (pool.acquire());
        EXPECT_EQ (counts.constructed, 3);
        EXPECT_TRUE (pool.isEmpty());

        auto* extra = pool.acquire();
        EXPECT_EQ (counts.constructed, 4);

        for (auto* e : taken)
            e->recycle();
        extra->recycle();
        EXPECT_EQ (counts.destroyed, 0); // four fit in a ring of capacity 3 (+1 slot)
        EXPECT_EQ (counts.payloadsReleased, 4);
    }
    EXPECT_EQ (counts.destroyed, counts.constructed);
}

TEST_F (Recycling, recyclingTwiceDoesNothingTheSecondTime)
{
    Recycler<Element> pool (1, 1, true);
    auto* e = pool.acquire();
    EXPECT_TRUE (e->isFromPool());
    e->recycle();
    EXPECT_FALSE (e->isFromPool());
    e->recycle();
    EXPECT_EQ (counts.payloadsReleased, 1);

    // It went back once: one acquire takes it, the next allocates.
    EXPECT_EQ (pool.acquire(), e);
    auto* fresh = pool.acquire();
    EXPECT_NE (fresh, e);
    e->recycle();
    fresh->recycle();
}

TEST_F (Recycling, recyclingIntoAFullFixedPoolDeletesTheElement)
{
    Recycler<Element> pool (1, 1, true);
    std::vector<Element*> taken;
    for (int i = 0; i < 4; ++i)
        taken.push_back (pool.acquire());
    EXPECT_EQ (counts.constructed, 4);

    {
        // Recycling only hands the elements back, without a lock, so that an
        // audio thread may do it; the pool decides when it next takes them in.
        AudioThreadGuard::Scope scope;
        for (auto* e : taken)
            e->recycle();
        EXPECT_EQ (scope.counts().locks, 0);
        EXPECT_EQ (scope.counts().allocations, 0);
    }
    EXPECT_EQ (counts.destroyed, 0);

    // A ring of capacity 1 holds two; the other two are deleted.
    EXPECT_FALSE (pool.isEmpty());
    EXPECT_EQ (counts.destroyed, 2);
}

TEST_F (Recycling, anElementMadeOutsideAPoolIsNotPooled)
{
    auto* loose = new Element();
    EXPECT_FALSE (loose->isFromPool());
    loose->recycle(); // nothing happens
    EXPECT_EQ (counts.destroyed, 0);
    delete loose;
}
