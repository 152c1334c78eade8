#include "level/level_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/level_fixtures.h"
#include "tests/support/random_levels.h"

namespace {

TEST(LevelRoundTrip, DecodeOfEncodeKeepsEverythingVisible)
{
    RandomLevels generator(12345u);
    std::mt19937 random(678u);
    int formsSeen[kRowEncodingCount] = {};

    auto original = std::make_unique<LevelSet>();
    auto counted = std::make_unique<LevelSet>();
    auto written = std::make_unique<LevelSet>();
    auto shortened = std::make_unique<LevelSet>();
    auto decoded = std::make_unique<LevelSet>();
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        generator.Fill(*original);

        *counted = *original;
        LevelStreamStats stats;
        const int32_t bits = EncodeLevels(*counted, nullptr, 0, &stats);

        *written = *original;
        const int32_t bytes = (bits + 7) / 8;
        std::vector<uint8_t> stream(static_cast<size_t>(bytes), 0);
        ASSERT_EQ(EncodeLevels(*written, stream.data(), bytes), bits);
        EXPECT_EQ(std::memcmp(written.get(), counted.get(), sizeof(LevelSet)), 0);

        // A buffer that ends inside the stream holds its first bytes.
        *shortened = *original;
        const int32_t shortLength = static_cast<int32_t>(random() % static_cast<uint32_t>(bytes));
        std::vector<uint8_t> start(static_cast<size_t>(shortLength), 0);
        ASSERT_EQ(EncodeLevels(*shortened, start.data(), shortLength), bits);
        EXPECT_TRUE(std::equal(start.begin(), start.end(), stream.begin()));
        EXPECT_EQ(std::memcmp(shortened.get(), counted.get(), sizeof(LevelSet)), 0);

        int32_t levelSum = 0;
        for (int level = 0; level < kLevelCount; ++level) {
            levelSum += stats.levelBits[level];
            int rows = 0;
            for (int form = 0; form < kRowEncodingCount; ++form) {
                rows += stats.rowForms[level][form];
                formsSeen[form] += stats.rowForms[level][form];
            }
            EXPECT_EQ(rows, kMapRows);
        }
        EXPECT_EQ(levelSum, bits);

        DecodeLevels(*decoded, stream.data(), bytes);
        EXPECT_TRUE(SameVisibleLevels(*decoded, *original));
    }
    // The generated rows reached every form.
    for (int form = 0; form < kRowEncodingCount; ++form)
        EXPECT_GT(formsSeen[form], 0) << "form " << form;
}

}  // namespace
