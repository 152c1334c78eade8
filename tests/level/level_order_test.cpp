#include "level/level_order.h"

#include <gtest/gtest.h>

#include <cstring>

#include "level/level_codec.h"
#include "tests/support/level_fixtures.h"

namespace {

bool SameRecord(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each slot of `after` holds the level of slot order[i] of `before`.
void ExpectOrder(const LevelSet& before, const LevelSet& after, const int (&order)[kLevelCount])
{
    for (int slot = 0; slot < kLevelCount; ++slot)
        EXPECT_TRUE(SameRecord(after.levels[slot], before.levels[order[slot]])) << "slot " << slot;
}

void Identity(int (&order)[kLevelCount])
{
    for (int i = 0; i < kLevelCount; ++i)
        order[i] = i;
}

TEST(LevelOrderTest, MoveShiftsTheLevelsBetweenInBothDirections)
{
    const LevelSet start = VariedLevels();
    // Levels 1..50 distinct, so every slot can be told apart.
    for (int i = 1; i < kLevelCount; ++i)
        ASSERT_FALSE(SameRecord(start.levels[i - 1], start.levels[i]));

    struct Case {
        int from, to;
    };
    for (const Case c : {Case{2, 7}, Case{7, 2}, Case{0, 49}, Case{49, 0}, Case{5, 5}, Case{3, 4}}) {
        LevelSet levels = start;
        MoveLevel(levels, c.from, c.to);
        int order[kLevelCount];
        Identity(order);
        // The expected list: take `from` out, insert it at `to`.
        if (c.from < c.to) {
            for (int s = c.from; s < c.to; ++s)
                order[s] = s + 1;
        } else {
            for (int s = c.from; s > c.to; --s)
                order[s] = s - 1;
        }
        order[c.to] = c.from;
        SCOPED_TRACE(testing::Message() << "move " << c.from << " to " << c.to);
        ExpectOrder(start, levels, order);
    }
}

TEST(LevelOrderTest, SwapCopyAndClear)
{
    const LevelSet start = VariedLevels();
    LevelSet levels = start;
    int order[kLevelCount];
    Identity(order);

    SwapLevels(levels, 0, 49);
    std::swap(order[0], order[49]);
    ExpectOrder(start, levels, order);

    CopyLevel(levels, 10, 20);
    order[20] = order[10];
    ExpectOrder(start, levels, order);

    // A cleared level is what a stream that ends before it decodes to.
    ClearLevel(levels, 30);
    LevelSet empty;
    DecodeLevels(empty, nullptr, 0);
    EXPECT_TRUE(SameRecord(levels.levels[30], empty.levels[30]));
    EXPECT_TRUE(SameRecord(levels.levels[29], start.levels[29]));
    EXPECT_TRUE(SameRecord(levels.levels[31], start.levels[31]));
}

}  // namespace
