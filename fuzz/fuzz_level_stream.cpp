// Any bytes decode into 50 valid levels, and the decoded set survives an
// encode and a second decode: every cell without a sprite, the guards in
// slot order and the player come back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/level_invariants.h"
#include "level/level_codec.h"
#include "tests/support/visible_level.h"

namespace {

// No row form the encoder picks is longer than Raw (87 bits), and a level
// adds at most 3 + 7 * 10 + 10 bits of sprites.
constexpr int32_t kLongestLevelBits = kMapRows * 87 + 3 + kMaxGuards * 10 + 10;
constexpr int32_t kLongestStreamBits = kLevelCount * kLongestLevelBits;
constexpr int32_t kStreamBufferBytes = (kLongestStreamBits + 7) / 8;

// What the buffer holds before an encode: bits the stream does not reach
// must keep it.
constexpr uint8_t kUntouched = 0xA5;

int32_t ClampLength(size_t size)
{
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(size);
}

void CheckDecodedSet(const LevelSet& set)
{
    for (const LevelRecord& level : set.levels) {
        CheckLevelInvariants(level);
        // Decoding starts from a cleared set and fills only the guards read.
        for (int g = level.guardCount; g < kMaxGuards; ++g)
            FUZZ_CHECK(level.guardX[g] == 0 && level.guardY[g] == 0);
    }
}

// `after` is `before` with only sprite cells free to differ: every level
// looks the same.
void CheckSameOutsideSprites(const LevelSet& before, const LevelSet& after)
{
    for (int i = 0; i < kLevelCount; ++i) {
        const std::string difference = VisibleLevelDifference(after, before, i);
        if (!difference.empty()) {
            const std::string what = "level " + std::to_string(i + 1) + ": " + difference;
            FuzzFail(__FILE__, __LINE__, what.c_str());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t length = ClampLength(size);

    auto decoded = std::make_unique<LevelSet>();
    DecodeLevels(*decoded, data, length);
    CheckDecodedSet(*decoded);

    // A range too short for the grammar reads as 0 bits from its end on,
    // so the same bytes followed by zeros decode to the same levels.
    {
        std::vector<uint8_t> padded(data, data + length);
        padded.resize(padded.size() + kStreamBufferBytes, 0);
        auto again = std::make_unique<LevelSet>();
        DecodeLevels(*again, padded.data(), ClampLength(padded.size()));
        FUZZ_CHECK(std::memcmp(again.get(), decoded.get(), sizeof(LevelSet)) == 0);
    }

    // Encode into a buffer large enough for any stream.
    auto encoded = std::make_unique<LevelSet>(*decoded);
    std::vector<uint8_t> stream(kStreamBufferBytes, kUntouched);
    LevelStreamStats stats;
    const int32_t bits = EncodeLevels(*encoded, stream.data(), kStreamBufferBytes, &stats);
    FUZZ_CHECK(bits > 0 && bits <= kLongestStreamBits);
    CheckSameOutsideSprites(*decoded, *encoded);

    int64_t statBits = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        statBits += stats.levelBits[i];
        int rows = 0;
        for (int form = 0; form < kRowEncodingCount; ++form)
            rows += stats.rowForms[i][form];
        FUZZ_CHECK(rows == kMapRows);
    }
    FUZZ_CHECK(statBits == bits);

    const int32_t streamBytes = (bits + 7) / 8;
    for (int32_t i = streamBytes; i < kStreamBufferBytes; ++i)
        FUZZ_CHECK(stream[i] == kUntouched);
    if (bits % 8 != 0) {
        const uint8_t spare = static_cast<uint8_t>(0xFFu >> (bits % 8));
        FUZZ_CHECK((stream[streamBytes - 1] & spare) == (kUntouched & spare));
    }

    // A shorter buffer receives the stream's first bytes; no buffer at all
    // only counts. Either way the length and the rewrite of the sprite
    // cells are those of the full encode.
    {
        const int32_t shortBytes = size > 0 ? (data[0] * 37) % (streamBytes + 1) : 0;
        std::vector<uint8_t> prefix(static_cast<size_t>(shortBytes) + 1, kUntouched);
        auto clipped = std::make_unique<LevelSet>(*decoded);
        uint8_t* buffer = shortBytes > 0 ? prefix.data() : nullptr;
        FUZZ_CHECK(EncodeLevels(*clipped, buffer, shortBytes) == bits);
        FUZZ_CHECK(std::memcmp(clipped.get(), encoded.get(), sizeof(LevelSet)) == 0);
        FUZZ_CHECK(std::memcmp(prefix.data(), stream.data(), shortBytes) == 0);
        FUZZ_CHECK(prefix[shortBytes] == kUntouched);
    }

    // The stream as a save writes it, (bits + 7) / 8 bytes, decodes back to
    // the same levels outside the sprite cells.
    auto redecoded = std::make_unique<LevelSet>();
    DecodeLevels(*redecoded, stream.data(), streamBytes);
    CheckDecodedSet(*redecoded);
    CheckSameOutsideSprites(*decoded, *redecoded);
    return 0;
}
