// Any bytes decode into 50 valid levels, and the decoded set survives an
// encode and a second decode: every cell without a sprite, the guards in
// slot order and the player come back unchanged. Every decode and encode
// of the codec the program runs is held against the plain bit-at-a-time
// codec (level_codec_reference.h): the same levels, the same bits, the
// same count, statistics and rewritten sprite cells.
//
// The plain codec is built without coverage instrumentation or sanitizers
// (see CMakeLists.txt): it is the oracle, not what the fuzzer explores,
// and instrumented, its per-bit calls made every execution many times
// slower.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/level_invariants.h"
#include "level/level_codec.h"
#include "tests/reference/level_codec_reference.h"

namespace {

// No row form the encoder picks is longer than Raw (87 bits), and a level
// adds at most 3 + 7 * 10 + 10 bits of sprites.
constexpr int32_t kLongestLevelBits = kMapRows * 87 + 3 + kMaxGuards * 10 + 10;
constexpr int32_t kLongestStreamBits = kLevelCount * kLongestLevelBits;
constexpr int32_t kStreamBufferBytes = (kLongestStreamBits + 7) / 8;

// What the buffer holds before an encode: bits the stream does not reach
// must keep it.
constexpr uint8_t kUntouched = 0xA5;

// Everything one execution works on, kept between executions instead of
// allocated anew each time: the level sets are 20 KB each.
struct Scratch {
    LevelSet decoded;
    LevelSet reference;
    LevelSet again;
    LevelSet encoded;
    LevelSet referenceEncoded;
    LevelSet clipped;
    LevelSet redecoded;
    LevelStreamStats stats;
    LevelStreamStats referenceStats;
    std::vector<uint8_t> padded;
    uint8_t stream[kStreamBufferBytes];
    uint8_t referenceStream[kStreamBufferBytes];
    uint8_t prefix[kStreamBufferBytes + 1];
};

Scratch& TheScratch()
{
    static Scratch* scratch = new Scratch;
    return *scratch;
}

// A buffer's worth of kUntouched, to compare the bytes past a stream with.
const uint8_t* UntouchedBytes()
{
    static const std::array<uint8_t, kStreamBufferBytes> bytes = [] {
        std::array<uint8_t, kStreamBufferBytes> filled;
        filled.fill(kUntouched);
        return filled;
    }();
    return bytes.data();
}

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

// `after` is `before` with only sprite cells free to differ: the same
// guards in slot order and player, and the same stored kind in every cell
// that no guard or player stands on. As the level view shows them, the
// two sets look the same.
void CheckSameOutsideSprites(const LevelSet& before, const LevelSet& after)
{
    for (int i = 0; i < kLevelCount; ++i) {
        const LevelRecord& b = before.levels[i];
        LevelRecord a = after.levels[i];
        bool same = a.guardCount == b.guardCount && a.playerX == b.playerX
            && a.playerY == b.playerY;
        for (int g = 0; same && g < a.guardCount; ++g)
            same = a.guardX[g] == b.guardX[g] && a.guardY[g] == b.guardY[g];
        if (same) {
            // The sprites hide their cells: take those from `before`.
            for (int g = 0; g < a.guardCount; ++g)
                a.Cell(a.guardX[g], a.guardY[g]) = b.Cell(a.guardX[g], a.guardY[g]);
            a.Cell(a.playerX, a.playerY) = b.Cell(a.playerX, a.playerY);
            same = std::memcmp(a.cells, b.cells, sizeof(a.cells)) == 0;
        }
        if (!same) {
            const std::string what = "level " + std::to_string(i + 1) + " looks different";
            FuzzFail(__FILE__, __LINE__, what.c_str());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scratch& s = TheScratch();
    const int32_t length = ClampLength(size);

    // Both decoders give the same levels, every field of them, whatever
    // the set held before.
    std::memset(&s.decoded, 0xEE, sizeof(LevelSet));
    DecodeLevels(s.decoded, data, length);
    CheckDecodedSet(s.decoded);
    std::memset(&s.reference, 0x11, sizeof(LevelSet));
    ReferenceDecodeLevels(s.reference, data, length);
    FUZZ_CHECK(std::memcmp(&s.reference, &s.decoded, sizeof(LevelSet)) == 0);

    // A range too short for the grammar reads as 0 bits from its end on,
    // so the same bytes followed by zeros decode to the same levels.
    s.padded.assign(data, data + length);
    s.padded.resize(s.padded.size() + kStreamBufferBytes, 0);
    DecodeLevels(s.again, s.padded.data(), ClampLength(s.padded.size()));
    FUZZ_CHECK(std::memcmp(&s.again, &s.decoded, sizeof(LevelSet)) == 0);

    // Encode into a buffer large enough for any stream, with both codecs.
    s.encoded = s.decoded;
    std::memset(s.stream, kUntouched, sizeof(s.stream));
    const int32_t bits = EncodeLevels(s.encoded, s.stream, kStreamBufferBytes, &s.stats);
    FUZZ_CHECK(bits > 0 && bits <= kLongestStreamBits);
    CheckSameOutsideSprites(s.decoded, s.encoded);

    s.referenceEncoded = s.decoded;
    std::memset(s.referenceStream, kUntouched, sizeof(s.referenceStream));
    FUZZ_CHECK(ReferenceEncodeLevels(s.referenceEncoded, s.referenceStream, kStreamBufferBytes,
                                     &s.referenceStats)
               == bits);
    FUZZ_CHECK(std::memcmp(s.referenceStream, s.stream, sizeof(s.stream)) == 0);
    FUZZ_CHECK(std::memcmp(&s.referenceEncoded, &s.encoded, sizeof(LevelSet)) == 0);
    FUZZ_CHECK(std::memcmp(&s.referenceStats, &s.stats, sizeof(LevelStreamStats)) == 0);

    int64_t statBits = 0;
    for (int i = 0; i < kLevelCount; ++i) {
        statBits += s.stats.levelBits[i];
        int rows = 0;
        for (int form = 0; form < kRowEncodingCount; ++form)
            rows += s.stats.rowForms[i][form];
        FUZZ_CHECK(rows == kMapRows);
    }
    FUZZ_CHECK(statBits == bits);

    const int32_t streamBytes = (bits + 7) / 8;
    FUZZ_CHECK(std::memcmp(s.stream + streamBytes, UntouchedBytes(),
                           static_cast<size_t>(kStreamBufferBytes - streamBytes))
               == 0);
    if (bits % 8 != 0) {
        const uint8_t spare = static_cast<uint8_t>(0xFFu >> (bits % 8));
        FUZZ_CHECK((s.stream[streamBytes - 1] & spare) == (kUntouched & spare));
    }

    // A shorter buffer receives the stream's first bytes (the plain
    // cursor stores bit by bit, so its short buffer is the prefix of its
    // whole stream, compared above); no buffer at all only counts, which
    // one input in four tries. Either way the length and the rewrite of
    // the sprite cells are those of the full encode.
    {
        const bool counting = size == 0 || data[0] % 4 == 0;
        const int32_t shortBytes = counting ? 0 : (data[0] * 37) % (streamBytes + 1);
        std::memset(s.prefix, kUntouched, static_cast<size_t>(shortBytes) + 1);
        s.clipped = s.decoded;
        uint8_t* buffer = shortBytes > 0 ? s.prefix : nullptr;
        FUZZ_CHECK(EncodeLevels(s.clipped, buffer, shortBytes) == bits);
        FUZZ_CHECK(std::memcmp(&s.clipped, &s.encoded, sizeof(LevelSet)) == 0);
        FUZZ_CHECK(std::memcmp(s.prefix, s.stream, static_cast<size_t>(shortBytes)) == 0);
        FUZZ_CHECK(s.prefix[shortBytes] == kUntouched);
    }

    // The stream as a save writes it, (bits + 7) / 8 bytes, decodes back to
    // the same levels outside the sprite cells.
    DecodeLevels(s.redecoded, s.stream, streamBytes);
    CheckDecodedSet(s.redecoded);
    CheckSameOutsideSprites(s.decoded, s.redecoded);
    return 0;
}
