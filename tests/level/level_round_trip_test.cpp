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
            // The rows' bits and the sprites' make up the level's.
            int32_t rowSum = LevelSpriteBits(original->levels[level].guardCount);
            for (int row = 0; row < kMapRows; ++row)
                rowSum += stats.rowBits[level][row];
            EXPECT_EQ(rowSum, stats.levelBits[level]) << "level " << level;
        }
        EXPECT_EQ(levelSum, bits);

        DecodeLevels(*decoded, stream.data(), bytes);
        EXPECT_TRUE(SameVisibleLevels(*decoded, *original));
    }
    // The generated rows reached every form.
    for (int form = 0; form < kRowEncodingCount; ++form)
        EXPECT_GT(formsSeen[form], 0) << "form " << form;
}

// A save is a fixed point: the stream of the levels that a saved stream
// decodes to is that same stream, and the kinds stored under the sprites
// never change a bit of it. Crowded rows, where sprites copy the cells of
// sprites visited after them, are the rows that once broke this.
TEST(LevelRoundTrip, SaveLoadSaveWritesTheSameStream)
{
    RandomLevels generator(20261217u);
    std::mt19937 random(91u);
    auto original = std::make_unique<LevelSet>();
    auto hidden = std::make_unique<LevelSet>();
    auto loaded = std::make_unique<LevelSet>();
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        generator.Fill(*original);
        if (round % 3 != 0)
            generator.CrowdSprites(*original);

        const EncodedStream saved = EncodeStream(*original);
        ASSERT_EQ(CountStreamBits(*original), saved.bits);
        ASSERT_EQ(saved.bytes.size(), size_t(saved.bits + 7) / 8);

        // Other kinds under every sprite: not one bit changes.
        *hidden = *original;
        for (LevelRecord& rec : hidden->levels) {
            for (int g = 0; g < rec.guardCount; ++g)
                rec.Cell(rec.guardX[g], rec.guardY[g]) = uint8_t(random() % kTileKinds);
            rec.Cell(rec.playerX, rec.playerY) = uint8_t(random() % kTileKinds);
        }
        EXPECT_EQ(EncodeStream(*hidden).bytes, saved.bytes);

        // Load, save again: the same bytes, and the same count.
        DecodeLevels(*loaded, saved.bytes.data(), static_cast<int32_t>(saved.bytes.size()));
        EXPECT_TRUE(SameVisibleLevels(*loaded, *original));
        EXPECT_EQ(CountStreamBits(*loaded), saved.bits);
        EXPECT_EQ(EncodeStream(*loaded).bytes, saved.bytes);

        LevelSet stored;
        StoredLevels(*original, stored);
        EXPECT_EQ(std::memcmp(&stored, loaded.get(), sizeof(LevelSet)), 0);
        if (testing::Test::HasFailure())
            return;
    }
}

}  // namespace
