#include "level/level_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "tests/support/level_fixtures.h"

namespace {

// Makes level sets whose rows favour each of the five forms in turn, with
// one to seven guards that may share cells with each other and the player.
class RandomLevels {
public:
    explicit RandomLevels(uint32_t seed) : m_random(seed) {}

    void Fill(LevelSet& set)
    {
        for (LevelRecord& rec : set.levels) {
            for (int row = 0; row < kMapRows; ++row)
                FillRow(&rec.cells[row * kMapColumns]);
            rec.guardCount = static_cast<uint8_t>(1 + Below(kMaxGuards));
            for (int g = 0; g < kMaxGuards; ++g) {
                if (g > 0 && Below(6) == 0) {
                    rec.guardX[g] = rec.guardX[g - 1];
                    rec.guardY[g] = rec.guardY[g - 1];
                } else {
                    rec.guardX[g] = static_cast<uint8_t>(Below(kMapColumns));
                    rec.guardY[g] = static_cast<uint8_t>(Below(kMapRows));
                }
            }
            if (Below(8) == 0) {
                rec.playerX = rec.guardX[0];
                rec.playerY = rec.guardY[0];
            } else {
                rec.playerX = static_cast<uint8_t>(Below(kMapColumns));
                rec.playerY = static_cast<uint8_t>(Below(kMapRows));
            }
        }
    }

private:
    uint32_t Below(uint32_t bound) { return m_random() % bound; }
    uint8_t Kind() { return static_cast<uint8_t>(Below(kTileKinds)); }

    void FillRow(uint8_t* cells)
    {
        switch (Below(5)) {
        case 0:  // any kinds
            for (int x = 0; x < kMapColumns; ++x)
                cells[x] = Kind();
            break;
        case 1:  // a few runs
        {
            uint8_t kind = Kind();
            for (int x = 0; x < kMapColumns; ++x) {
                if (Below(5) == 0)
                    kind = Kind();
                cells[x] = kind;
            }
            break;
        }
        case 2:  // background with a few cells
            for (int x = 0; x < kMapColumns; ++x)
                cells[x] = Below(6) == 0 ? Kind() : 0;
            break;
        default:  // two to four kinds, scattered
        {
            uint8_t kinds[4];
            for (uint8_t& k : kinds)
                k = Kind();
            const uint32_t used = 2 + Below(3);
            for (int x = 0; x < kMapColumns; ++x)
                cells[x] = kinds[Below(used)];
            break;
        }
        }
    }

    std::mt19937 m_random;
};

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
