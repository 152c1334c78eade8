// The codec the program runs against the plain bit-at-a-time codec it
// replaced (level_codec_reference.h): the same levels from any bytes, the
// same bits, counts, statistics and rewritten sprite cells from any level
// set, into buffers of any length.

#include "level/level_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "tests/reference/level_codec_reference.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/random_levels.h"

namespace {

// What the buffer holds around and under an encode.
constexpr uint8_t kFiller = 0xA5;
constexpr size_t kGuardBytes = 8;  // past the buffer's length, never written

struct EncodeResult {
    int32_t bits;
    std::vector<uint8_t> buffer;  // `length` bytes, then kGuardBytes more
    std::unique_ptr<LevelSet> levels;
    LevelStreamStats stats;
};

using EncodeFunction = int32_t (*)(LevelSet&, uint8_t*, int32_t, LevelStreamStats*);

EncodeResult RunEncode(EncodeFunction encode, const LevelSet& levels, int32_t length,
                       bool withStats)
{
    EncodeResult result;
    result.levels = std::make_unique<LevelSet>(levels);
    result.buffer.assign(static_cast<size_t>(length > 0 ? length : 0) + kGuardBytes, kFiller);
    uint8_t* data = length > 0 ? result.buffer.data() : nullptr;
    std::memset(&result.stats, 0x5C, sizeof(result.stats));
    result.bits = encode(*result.levels, data, length, withStats ? &result.stats : nullptr);
    return result;
}

// Both codecs encode `levels` into `length` bytes: same result, same
// bytes (the ones past the stream and past the buffer untouched alike),
// same rewritten levels and, when asked for, same statistics.
void ExpectSameEncode(const LevelSet& levels, int32_t length, bool withStats = true)
{
    SCOPED_TRACE(testing::Message() << "buffer of " << length << " bytes");
    const EncodeResult fast = RunEncode(EncodeLevels, levels, length, withStats);
    const EncodeResult plain = RunEncode(ReferenceEncodeLevels, levels, length, withStats);
    EXPECT_EQ(fast.bits, plain.bits);
    EXPECT_TRUE(fast.buffer == plain.buffer);
    EXPECT_EQ(std::memcmp(fast.levels.get(), plain.levels.get(), sizeof(LevelSet)), 0);
    if (withStats) {
        EXPECT_EQ(std::memcmp(&fast.stats, &plain.stats, sizeof(LevelStreamStats)), 0);
    }
}

// Both decoders turn the bytes into the same 50 levels, every field of
// them, whatever the set held before.
void ExpectSameDecode(const uint8_t* data, int32_t length)
{
    auto fast = std::make_unique<LevelSet>();
    auto plain = std::make_unique<LevelSet>();
    std::memset(fast.get(), 0xEE, sizeof(LevelSet));
    std::memset(plain.get(), 0x11, sizeof(LevelSet));
    DecodeLevels(*fast, data, length);
    ReferenceDecodeLevels(*plain, data, length);
    ASSERT_EQ(std::memcmp(fast.get(), plain.get(), sizeof(LevelSet)), 0)
        << "decoding " << length << " bytes";
}

std::vector<uint8_t> Stream(const LevelSet& levels)
{
    LevelSet copy = levels;
    const int32_t bits = ReferenceEncodeLevels(copy, nullptr, 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(bits + 7) / 8, 0);
    ReferenceEncodeLevels(copy, bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

TEST(LevelCodecEquivalence, EncodeIntoEveryBufferLength)
{
    // Four random levels before 46 empty ones: a stream of about 1,300
    // bytes, short enough to try every length.
    RandomLevels generator(2024u);
    auto levels = std::make_unique<LevelSet>();
    generator.Fill(*levels);
    generator.CrowdSprites(*levels);
    const LevelSet empty = EmptyLevels();
    for (int level = 4; level < kLevelCount; ++level)
        levels->levels[level] = empty.levels[level];
    const int32_t streamBytes = static_cast<int32_t>(Stream(*levels).size());
    // Every length up to a little past the stream: every place where the
    // buffer can cut it, and buffers longer than it.
    for (int32_t length = 0; length <= streamBytes + 9; ++length) {
        ExpectSameEncode(*levels, length, length % 16 == 0);
        if (testing::Test::HasFailure())
            return;
    }
    // A null buffer of length 0 only counts; a negative length as well.
    ExpectSameEncode(*levels, -5);
}

TEST(LevelCodecEquivalence, EncodeRandomLevelSets)
{
    RandomLevels generator(99u);
    std::mt19937 random(7u);
    auto levels = std::make_unique<LevelSet>();
    int formsSeen[kRowEncodingCount] = {};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        generator.Fill(*levels);
        if (round % 2 == 1)
            generator.CrowdSprites(*levels);
        if (round % 5 == 4) {
            // Cells outside 0..7 never come from a load, but both codecs
            // must still agree on them.
            for (int i = 0; i < 40; ++i) {
                LevelRecord& rec = levels->levels[random() % kLevelCount];
                rec.cells[random() % kMapCells] = static_cast<uint8_t>(8 + random() % 248);
            }
        }
        const int32_t streamBytes = static_cast<int32_t>(Stream(*levels).size());
        ExpectSameEncode(*levels, 0);
        ExpectSameEncode(*levels, streamBytes);
        ExpectSameEncode(*levels, static_cast<int32_t>(random() % static_cast<uint32_t>(streamBytes)));

        // Encoding the rewritten set again is another input.
        LevelSet again = *levels;
        EncodeLevels(again, nullptr, 0);
        ExpectSameEncode(again, streamBytes + 3);

        LevelStreamStats stats;
        LevelSet counted = *levels;
        EncodeLevels(counted, nullptr, 0, &stats);
        for (int level = 0; level < kLevelCount; ++level) {
            for (int form = 0; form < kRowEncodingCount; ++form)
                formsSeen[form] += stats.rowForms[level][form];
        }
        if (testing::Test::HasFailure())
            return;
    }
    for (int form = 0; form < kRowEncodingCount; ++form)
        EXPECT_GT(formsSeen[form], 0) << "form " << form;
}

TEST(LevelCodecEquivalence, CountStreamBitsMatchesTheReferenceEncode)
{
    const LevelSet varied = VariedLevels();
    LevelStreamStats fastStats;
    LevelStreamStats plainStats;
    LevelSet copy = varied;
    const int32_t bits = CountStreamBits(varied, &fastStats);
    EXPECT_EQ(bits, ReferenceEncodeLevels(copy, nullptr, 0, &plainStats));
    EXPECT_EQ(std::memcmp(&fastStats, &plainStats, sizeof(LevelStreamStats)), 0);
}

TEST(LevelCodecEquivalence, ChooseRowEncodingRowByRow)
{
    RandomLevels generator(31u);
    std::mt19937 random(5u);
    auto fast = std::make_unique<LevelSet>();
    generator.Fill(*fast);
    generator.CrowdSprites(*fast);
    auto plain = std::make_unique<LevelSet>(*fast);
    for (int level = 0; level < kLevelCount; ++level) {
        for (int row = 0; row < kMapRows; ++row) {
            // The palette's earlier contents stay where the row has fewer
            // than four kinds.
            uint8_t fastPalette[kPaletteSize];
            for (uint8_t& kind : fastPalette)
                kind = static_cast<uint8_t>(random() % kTileKinds);
            uint8_t plainPalette[kPaletteSize];
            std::memcpy(plainPalette, fastPalette, kPaletteSize);
            const RowEncoding form = ChooseRowEncoding(*fast, level, row, fastPalette);
            ASSERT_EQ(form, ReferenceChooseRowEncoding(*plain, level, row, plainPalette))
                << "level " << level << " row " << row;
            ASSERT_EQ(std::memcmp(fastPalette, plainPalette, kPaletteSize), 0);
            ASSERT_EQ(std::memcmp(fast.get(), plain.get(), sizeof(LevelSet)), 0);
        }
    }
}

TEST(LevelCodecEquivalence, DecodeStreamsWholeCutAndDamaged)
{
    RandomLevels generator(4242u);
    auto levels = std::make_unique<LevelSet>();
    generator.Fill(*levels);
    generator.CrowdSprites(*levels);
    std::vector<uint8_t> stream = Stream(*levels);

    // The stream cut at every length, down to nothing.
    for (size_t length = 0; length <= stream.size(); ++length)
        ExpectSameDecode(stream.data(), static_cast<int32_t>(length));
    ExpectSameDecode(nullptr, 0);
    ExpectSameDecode(stream.data(), -1);

    // Single bit flips throw the reader off the grammar anywhere.
    std::mt19937 random(17u);
    for (int flip = 0; flip < 300; ++flip) {
        std::vector<uint8_t> damaged = stream;
        const size_t bit = random() % (damaged.size() * 8);
        damaged[bit / 8] = static_cast<uint8_t>(damaged[bit / 8] ^ (0x80u >> (bit % 8)));
        ExpectSameDecode(damaged.data(), static_cast<int32_t>(damaged.size()));
    }
}

TEST(LevelCodecEquivalence, DecodeRandomBytes)
{
    std::mt19937 random(8u);
    std::vector<uint8_t> bytes;
    for (int round = 0; round < 300; ++round) {
        bytes.resize(random() % 9000);
        // Plain noise, then noise biased to 1 bits (long runs of runs and
        // sparse entries) and to 0 bits (short rows, defaults).
        const int bias = round % 3;
        for (uint8_t& byte : bytes) {
            const uint32_t noise = random();
            byte = static_cast<uint8_t>(bias == 0   ? noise
                                        : bias == 1 ? (noise | (noise >> 8))
                                                    : (noise & (noise >> 8)));
        }
        ExpectSameDecode(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // All ones: every Runs row keeps reading runs to the end of the buffer.
    bytes.assign(5506, 0xFF);
    ExpectSameDecode(bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace

namespace {

// Where the decoder says each part of each level starts agrees with the
// statistics of the encode that wrote the stream, and asking for it
// changes nothing else.
TEST(LevelCodecLayout, RowAndSpriteStartsFollowTheEncodedLevels)
{
    RandomLevels random(20261216);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        auto levels = std::make_unique<LevelSet>();
        random.Fill(*levels);
        LevelStreamStats stats;
        std::vector<uint8_t> stream(64 * 1024, 0);
        const int32_t bits = EncodeLevels(*levels, stream.data(),
                                          static_cast<int32_t>(stream.size()), &stats);

        auto plain = std::make_unique<LevelSet>();
        auto mapped = std::make_unique<LevelSet>();
        LevelStreamLayout layout;
        DecodeLevels(*plain, stream.data(), static_cast<int32_t>(stream.size()));
        DecodeLevels(*mapped, stream.data(), static_cast<int32_t>(stream.size()), &layout);
        EXPECT_EQ(std::memcmp(plain.get(), mapped.get(), sizeof(LevelSet)), 0);
        EXPECT_EQ(layout.end, bits);

        int32_t levelStart = 0;
        for (int level = 0; level < kLevelCount; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level + 1);
            ASSERT_EQ(layout.rowStart[level][0], levelStart);
            for (int row = 1; row < kMapRows; ++row)
                ASSERT_GT(layout.rowStart[level][row], layout.rowStart[level][row - 1]);
            const int32_t spriteBits = 3 + 10 * levels->levels[level].guardCount + 10;
            ASSERT_EQ(layout.spritesStart[level],
                      levelStart + stats.levelBits[level] - spriteBits);
            levelStart += stats.levelBits[level];
        }
    }
}

}  // namespace
