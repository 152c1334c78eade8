#include "level/level_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bit_string.h"

namespace {

// Row 0 of the next level (or row) after a record: column 0 holds kind 7.
const char* const kMarkerRow = "10 1 111 00000 0";

class LevelDecodeTest : public ::testing::Test {
protected:
    void SetUp() override { std::memset(&m_set, 0xAB, sizeof(m_set)); }

    void Decode(const std::string& bits)
    {
        const std::vector<uint8_t> bytes = BytesFromBits(bits);
        DecodeLevels(m_set, bytes.data(), static_cast<int32_t>(bytes.size()));
    }

    std::string RowDigits(int level, int row) const
    {
        std::string digits;
        for (int x = 0; x < kMapColumns; ++x)
            digits += static_cast<char>('0' + m_set.levels[level].Cell(x, row));
        return digits;
    }

    // A decoded level as an empty stream gives it: all 0, one guard and the
    // player at column 0, row 0.
    void ExpectDefaultLevel(int level) const
    {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const LevelRecord& rec = m_set.levels[level];
        EXPECT_EQ(rec.guardCount, 1);
        for (int g = 0; g < kMaxGuards; ++g) {
            EXPECT_EQ(rec.guardX[g], 0);
            EXPECT_EQ(rec.guardY[g], 0);
        }
        EXPECT_EQ(rec.playerX, 0);
        EXPECT_EQ(rec.playerY, 0);
        for (int i = 0; i < kMapCells; ++i)
            ASSERT_EQ(rec.cells[i], 0) << "cell " << i;
    }

    LevelSet m_set;
};

TEST_F(LevelDecodeTest, EmptyRangeGivesFiftyDefaultLevels)
{
    DecodeLevels(m_set, nullptr, 0);
    for (int level = 0; level < kLevelCount; ++level)
        ExpectDefaultLevel(level);

    // A negative length touches nothing either.
    const uint8_t untouchable = 0xFF;
    std::memset(&m_set, 0xAB, sizeof(m_set));
    DecodeLevels(m_set, &untouchable, -5);
    ExpectDefaultLevel(0);
    ExpectDefaultLevel(49);
}

TEST_F(LevelDecodeTest, ZeroBitsMakeA107BitLevel)
{
    // 14 rows of "00 0 000", a guard count of 0 read as 1, one guard and
    // the player: 107 bits. Level 1 must start right after them.
    Decode(Repeat("0", 107) + kMarkerRow);
    ExpectDefaultLevel(0);
    EXPECT_EQ(m_set.levels[1].Cell(0, 0), 7);
    EXPECT_EQ(m_set.levels[1].Cell(1, 0), 0);
    ExpectDefaultLevel(2);
}

TEST_F(LevelDecodeTest, RowRecords)
{
    const struct {
        std::string bits;
        std::string row;
    } cases[] = {
        // Runs: a run of length 0 fills the row; the fill is still read.
        {"00 1 00000 011 0 101", "3333333333333333333333333333"},
        // Runs: the second run is cut at column 27, the third dropped.
        {"00 1 10100 001 1 10100 010 1 00011 011 0 100",
         "1111111111111111111122222222"},
        // Runs: the fill takes every column the runs left.
        {"00 1 00011 110 1 00001 000 0 010", "6660222222222222222222222222"},
        {"00 0 100", "4444444444444444444444444444"},
        // Sparse: columns 30 and 31 are read and ignored.
        {"10 1 011 11110 1 010 00001 1 101 11111 0",
         "0200000000000000000000000000"},
        // Sparse: a later entry for a column replaces an earlier one.
        {"10 1 011 00100 1 110 00100 1 001 11011 0",
         "0000600000000000000000000001"},
        {"01 010 101 1000 0000 0000 0000 0000 0000 0001",
         "5222222222222222222222222225"},
        // Four kinds: P3, P2, P1, P0, then P0 23 times, then P1.
        {"11 0 111 000 110 001 11 10 01 00" + Repeat("00", 23) + "01",
         "1607777777777777777777777770"},
        {"11 1 001 010 011 100 101 110 111 000" + Repeat("111", 19) + " 001",
         "1234567077777777777777777771"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        std::memset(&m_set, 0xAB, sizeof(m_set));
        Decode(c.bits + kMarkerRow);
        EXPECT_EQ(RowDigits(0, 0), c.row);
        // The record was read to its last bit: row 1 is the marker.
        EXPECT_EQ(RowDigits(0, 1), "7000000000000000000000000000");
        for (int row = 2; row < kMapRows; ++row)
            EXPECT_EQ(RowDigits(0, row), std::string(kMapColumns, '0'));
    }
}

TEST_F(LevelDecodeTest, GuardsAndPlayer)
{
    const std::string rows = Repeat("0", 84);
    {
        SCOPED_TRACE("a guard count of 0 reads one guard");
        Decode(rows + "000 00011 00100 00101 00110" + kMarkerRow);
        const LevelRecord& rec = m_set.levels[0];
        EXPECT_EQ(rec.guardCount, 1);
        EXPECT_EQ(rec.guardX[0], 3);
        EXPECT_EQ(rec.guardY[0], 4);
        EXPECT_EQ(rec.guardX[1], 0);  // spare slots are cleared
        EXPECT_EQ(rec.playerX, 5);
        EXPECT_EQ(rec.playerY, 6);
        EXPECT_EQ(m_set.levels[1].Cell(0, 0), 7);
    }
    {
        SCOPED_TRACE("coordinates are limited to column 27 and row 13");
        Decode(rows + "011 11111 00010 00001 11111 11100 01101 11100 10100" + kMarkerRow);
        const LevelRecord& rec = m_set.levels[0];
        ASSERT_EQ(rec.guardCount, 3);
        EXPECT_EQ(rec.guardX[0], 27);
        EXPECT_EQ(rec.guardY[0], 2);
        EXPECT_EQ(rec.guardX[1], 1);
        EXPECT_EQ(rec.guardY[1], 13);
        EXPECT_EQ(rec.guardX[2], 27);
        EXPECT_EQ(rec.guardY[2], 13);
        EXPECT_EQ(rec.playerX, 27);
        EXPECT_EQ(rec.playerY, 13);
        EXPECT_EQ(m_set.levels[1].Cell(0, 0), 7);
    }
    {
        SCOPED_TRACE("seven guards, two on one cell");
        Decode(rows + "111" + Repeat("00010 00011", 2) + Repeat("00100 00101", 5)
               + "00100 00101" + kMarkerRow);
        const LevelRecord& rec = m_set.levels[0];
        ASSERT_EQ(rec.guardCount, 7);
        EXPECT_EQ(rec.guardX[1], 2);
        EXPECT_EQ(rec.guardY[6], 5);
        EXPECT_EQ(rec.playerX, 4);
        EXPECT_EQ(m_set.CellCodeAt(0, 4, 5), kPlayerCode);
        EXPECT_EQ(m_set.levels[1].Cell(0, 0), 7);
    }
}

TEST(LevelDecode, AnyBytesGiveValidLevels)
{
    std::mt19937 random(20240611u);
    auto set = std::make_unique<LevelSet>();
    for (int round = 0; round < 200; ++round) {
        // Exactly sized heap buffers, so that a read past the end is caught
        // by the address sanitizer.
        const size_t length = random() % 3000;
        std::vector<uint8_t> bytes(length);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        DecodeLevels(*set, bytes.data(), static_cast<int32_t>(length));
        for (const LevelRecord& rec : set->levels) {
            ASSERT_GE(rec.guardCount, 1);
            ASSERT_LE(rec.guardCount, kMaxGuards);
            for (int g = 0; g < kMaxGuards; ++g) {
                ASSERT_LE(rec.guardX[g], 27);
                ASSERT_LE(rec.guardY[g], 13);
                if (g >= rec.guardCount) {
                    ASSERT_EQ(rec.guardX[g], 0);
                    ASSERT_EQ(rec.guardY[g], 0);
                }
            }
            ASSERT_LE(rec.playerX, 27);
            ASSERT_LE(rec.playerY, 13);
            for (uint8_t cell : rec.cells)
                ASSERT_LE(cell, 7);
        }
    }
}

}  // namespace
