#include "level/level_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bit_string.h"

namespace {

// Rows 1..13 of an otherwise empty level, then one guard at column 0, row
// 13 and the player at column 1, row 13, where both stand on background.
const int kEmptyTailBits = 13 * 3 + 3 + 10 + 10;

class LevelEncodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_set.Clear();
        for (LevelRecord& rec : m_set.levels) {
            rec.guardCount = 1;
            rec.guardY[0] = 13;
            rec.playerX = 1;
            rec.playerY = 13;
        }
    }

    void SetRow(LevelSet& set, int level, int row, const std::string& digits)
    {
        ASSERT_EQ(digits.size(), static_cast<size_t>(kMapColumns));
        for (int x = 0; x < kMapColumns; ++x)
            set.levels[level].Cell(x, row) = static_cast<uint8_t>(digits[x] - '0');
    }

    std::string RowDigits(const LevelSet& set, int level, int row) const
    {
        std::string digits;
        for (int x = 0; x < kMapColumns; ++x)
            digits += static_cast<char>('0' + set.levels[level].Cell(x, row));
        return digits;
    }

    // Encodes into a buffer large enough for any level set.
    int32_t Encode(LevelSet& set, std::vector<uint8_t>& bytes,
                   LevelStreamStats* stats = nullptr)
    {
        bytes.assign(8192, 0);
        return EncodeLevels(set, bytes.data(), static_cast<int32_t>(bytes.size()), stats);
    }

    LevelSet m_set;
};

struct RowCase {
    const char* name;
    std::string row;
    RowEncoding form;
    std::string bits;
};

TEST_F(LevelEncodeTest, WorkedRows)
{
    const RowCase cases[] = {
        {"one block", "0000000000222200000000000000", RowEncoding::Runs,
         "00 1 01010 000 1 00100 010 0 000"},
        {"two kinds", "1111333311113333111133331111", RowEncoding::TwoTile,
         "01 001 011 0000 1111 0000 1111 0000 1111 0000"},
        {"two entries", "0000040000000000000010000000", RowEncoding::Sparse,
         "10 1 100 00101 1 001 10100 0"},
        {"empty", "0000000000000000000000000000", RowEncoding::Sparse, "10 0"},
        {"one kind", "5555555555555555555555555555", RowEncoding::Runs, "00 0 101"},
        {"four kinds", "1234123412341234123412341234", RowEncoding::FourTile,
         "11 0 001 010 011 100" + Repeat("00 01 10 11", 7)},
        {"seven kinds", "1234567123456712345671234567", RowEncoding::Raw,
         "11 1" + Repeat("001 010 011 100 101 110 111", 4)},
        {"runs tie raw", "1112223334445551112223334455", RowEncoding::Raw,
         "11 1" + Repeat("001", 3) + Repeat("010", 3) + Repeat("011", 3)
         + Repeat("100", 3) + Repeat("101", 3) + Repeat("001", 3) + Repeat("010", 3)
         + Repeat("011", 3) + Repeat("100", 2) + Repeat("101", 2)},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetRow(m_set, 0, 0, c.row);
        const std::string expected = Bits(c.bits);

        LevelSet chooser = m_set;
        uint8_t palette[kPaletteSize] = {0, 0, 0, 0};
        EXPECT_EQ(ChooseRowEncoding(chooser, 0, 0, palette), c.form);

        std::vector<uint8_t> bytes;
        LevelStreamStats stats;
        Encode(m_set, bytes, &stats);
        EXPECT_EQ(BitsFromBytes(bytes, expected.size()), expected);
        EXPECT_EQ(stats.levelBits[0], static_cast<int32_t>(expected.size()) + kEmptyTailBits);
        EXPECT_EQ(stats.rowForms[0][static_cast<int>(c.form)],
                  c.form == RowEncoding::Sparse ? 14 : 1);
        // Row by row: the worked row and its size, then empty Sparse rows.
        EXPECT_EQ(stats.rowForm[0][0], c.form);
        EXPECT_EQ(stats.rowBits[0][0], static_cast<int32_t>(expected.size()));
        EXPECT_EQ(stats.rowForm[0][13], RowEncoding::Sparse);
        EXPECT_EQ(stats.rowBits[0][13], 3);

        // The listed bits decode to the row.
        LevelSet decoded;
        const std::vector<uint8_t> stream = BytesFromBits(c.bits);
        DecodeLevels(decoded, stream.data(), static_cast<int32_t>(stream.size()));
        EXPECT_EQ(RowDigits(decoded, 0, 0), c.row);
    }
}

TEST_F(LevelEncodeTest, WholeLevel)
{
    for (LevelRecord& rec : m_set.levels) {
        rec.guardX[0] = 5;
        rec.guardY[0] = 3;
        rec.playerX = 10;
        rec.playerY = 12;
        rec.Cell(5, 3) = 6;  // hidden under the guard
    }
    std::vector<uint8_t> bytes;
    LevelStreamStats stats;
    EXPECT_EQ(Encode(m_set, bytes, &stats), 50 * 65);
    EXPECT_EQ(BitsFromBytes(bytes, 65),
              Bits(Repeat("10 0", 14) + "001 00101 00011 01010 01100"));
    const uint8_t start[] = {0x92, 0x49, 0x24, 0x92, 0x49, 0x09, 0x46, 0xA6, 0x49};
    for (size_t i = 0; i < sizeof(start); ++i)
        EXPECT_EQ(bytes[i], start[i]) << "byte " << i;
    for (int level = 0; level < kLevelCount; ++level) {
        EXPECT_EQ(stats.levelBits[level], 65);
        EXPECT_EQ(stats.rowForms[level][static_cast<int>(RowEncoding::Sparse)], 14);
        EXPECT_EQ(m_set.levels[level].Cell(5, 3), 0);
    }
}

TEST_F(LevelEncodeTest, SpriteCellsAreRewrittenForTheChosenForm)
{
    const struct {
        const char* name;
        std::string row;      // stored kinds before the encode
        int guardColumn;      // guard slot 0, on row 0
        int playerColumn;     // on row 0 too when 0 or more
        RowEncoding form;
        std::string bits;
        std::string after;    // stored kinds after the encode
    } cases[] = {
        {"empty row", "0000006000000000000000000000", 6, -1, RowEncoding::Sparse,
         "10 0", "0000000000000000000000000000"},
        {"one kind", "5555550555555555555555555555", 6, -1, RowEncoding::Runs,
         "00 0 101", "5555555555555555555555555555"},
        {"column 0 copies column 1", "0555555555555555555555555555", 0, -1,
         RowEncoding::Runs, "00 0 101", "5555555555555555555555555555"},
        // The player is visited after the guard on its right: choosing the
        // form, that guard copies what the player's cell is written as (5),
        // whatever kind it held; written, it copies the cleared cell (0).
        {"copy from a later sprite", "5555555555555555555555555555", 4, 3,
         RowEncoding::Runs, "00 1 00100 101 1 00001 000 0 101",
         "5555055555555555555555555555"},
        // The same in a two-kind row: the guard's 0 has no palette entry and
        // is written as P0.
        {"two kinds, kind outside", "1111333311113333111133331111", 5, 4,
         RowEncoding::TwoTile, "01 001 011 0000 0011 0000 1111 0000 1111 0000",
         "1111103311113333111133331111"},
        {"four kinds", "1234123412341234123412341234", 2, -1, RowEncoding::FourTile,
         // The copied 2 leaves kinds 1, 2, 4, 3 in order of appearance.
         "11 0 001 010 100 011 00 01 01 10" + Repeat("00 01 11 10", 6),
         "1224123412341234123412341234"},
        {"raw", "1234567123456712345671234567", 3, -1, RowEncoding::Raw,
         "11 1 001 010 011 000 101 110 111" + Repeat("001 010 011 100 101 110 111", 3),
         "1230567123456712345671234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetRow(m_set, 0, 0, c.row);
        LevelRecord& rec = m_set.levels[0];
        rec.guardX[0] = static_cast<uint8_t>(c.guardColumn);
        rec.guardY[0] = 0;
        if (c.playerColumn >= 0) {
            rec.playerX = static_cast<uint8_t>(c.playerColumn);
            rec.playerY = 0;
        }
        std::vector<uint8_t> bytes;
        LevelStreamStats stats;
        Encode(m_set, bytes, &stats);
        const std::string expected = Bits(c.bits);
        EXPECT_EQ(BitsFromBytes(bytes, expected.size()), expected);
        EXPECT_EQ(stats.rowForms[0][static_cast<int>(c.form)], c.form == RowEncoding::Sparse ? 14 : 1);
        EXPECT_EQ(RowDigits(m_set, 0, 0), c.after);
    }
}

TEST_F(LevelEncodeTest, PaletteCarriesOverBetweenRowsAndLevels)
{
    // Three kinds in the first row of the call: P3 is the palette's start
    // value, kind 0, which is also P0, so the 0 cells use index 3.
    SetRow(m_set, 0, 0, "0120120120120120120120120120");
    // Four kinds set the whole palette: P3 becomes 4.
    SetRow(m_set, 0, 1, "1234123412341234123412341234");
    // Three kinds in the next level: P3 is still 4, which is also this
    // row's P2; the later setting wins, so the 4 cells use index 3, not 2.
    SetRow(m_set, 1, 0, "5645645645645645645645645645");

    LevelSet original = m_set;
    std::vector<uint8_t> bytes;
    LevelStreamStats stats;
    Encode(m_set, bytes, &stats);

    const std::string level0Row0 = Bits("11 0 000 001 010 000" + Repeat("11 01 10", 9) + "11");
    const std::string level0Row1 = Bits("11 0 001 010 011 100" + Repeat("00 01 10 11", 7));
    const std::string level1Row0 = Bits("11 0 101 110 100 100" + Repeat("00 01 11", 9) + "00");
    const std::string all = BitsFromBytes(bytes, 2000);
    EXPECT_EQ(all.substr(0, 71), level0Row0);
    EXPECT_EQ(all.substr(71, 71), level0Row1);
    ASSERT_EQ(stats.levelBits[0], 71 + 71 + 12 * 3 + 23);
    EXPECT_EQ(all.substr(stats.levelBits[0], 71), level1Row0);
    EXPECT_EQ(stats.rowForms[0][static_cast<int>(RowEncoding::FourTile)], 2);
    EXPECT_EQ(stats.rowForms[1][static_cast<int>(RowEncoding::FourTile)], 1);

    LevelSet decoded;
    DecodeLevels(decoded, bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(RowDigits(decoded, 0, 0), RowDigits(original, 0, 0));
    EXPECT_EQ(RowDigits(decoded, 0, 1), RowDigits(original, 0, 1));
    EXPECT_EQ(RowDigits(decoded, 1, 0), RowDigits(original, 1, 0));
}

TEST_F(LevelEncodeTest, ShortBufferGetsTheStreamStart)
{
    SetRow(m_set, 0, 0, "1234567123456712345671234567");
    LevelSet counted = m_set;
    const int32_t bits = EncodeLevels(counted, nullptr, 0);

    std::vector<uint8_t> full;
    LevelSet whole = m_set;
    EXPECT_EQ(Encode(whole, full), bits);

    // Three bytes end inside the first row; the byte after them is not
    // part of the buffer and keeps its value.
    uint8_t shortBuffer[4] = {0, 0, 0, 0x5A};
    EXPECT_EQ(EncodeLevels(m_set, shortBuffer, 3), bits);
    EXPECT_EQ(shortBuffer[0], full[0]);
    EXPECT_EQ(shortBuffer[1], full[1]);
    EXPECT_EQ(shortBuffer[2], full[2]);
    EXPECT_EQ(shortBuffer[3], 0x5A);
    EXPECT_EQ(std::memcmp(&m_set, &counted, sizeof(LevelSet)), 0);
    EXPECT_EQ(std::memcmp(&m_set, &whole, sizeof(LevelSet)), 0);
}

}  // namespace
