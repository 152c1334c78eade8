// What a save writes is a fixed point: the stream of any level set, loaded
// and saved again, gives the same bytes and the same count, `check` calls
// it identical, and the kinds stored under the sprites never change a bit
// of it.
//
// Input: one edit count, four bytes per edit (level, column, row, kind),
// one byte per level for the kinds under its sprites, then the bytes that
// decode into the level set to start from (any bytes decode into 50 valid
// levels).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "level/level_codec.h"
#include "pack/level_diff.h"
#include "pack/stream_check.h"

namespace {

// The level sets of one execution, kept between executions instead of
// allocated anew each time: they are 20 KB each.
struct Scratch {
    LevelSet levels;
    LevelSet hidden;
    LevelSet loaded;
};

Scratch& TheScratch()
{
    static Scratch* scratch = new Scratch;
    return *scratch;
}

// Every sprite cell of `levels` takes a kind from `seed` (three bits a
// sprite, cycling), the player's cell last.
void StoreKindsUnderSprites(LevelSet& levels, const uint8_t* seed)
{
    for (int l = 0; l < kLevelCount; ++l) {
        LevelRecord& rec = levels.levels[l];
        unsigned bits = seed[l];
        for (int g = 0; g < rec.guardCount; ++g) {
            rec.Cell(rec.guardX[g], rec.guardY[g]) = static_cast<uint8_t>(bits % kTileKinds);
            bits = bits >> 3 | (bits & 7u) << 5;
        }
        rec.Cell(rec.playerX, rec.playerY) = static_cast<uint8_t>(bits % kTileKinds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    const auto take = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    Scratch& s = TheScratch();

    // The set to save: decoded from the input's tail, then painted.
    const int editCount = take() % 32;
    const size_t edits = at;
    at += size_t(editCount) * 4;
    uint8_t seed[kLevelCount] = {};
    for (uint8_t& byte : seed)
        byte = take();
    const int32_t streamLength = at < size ? static_cast<int32_t>(size - at) : 0;
    DecodeLevels(s.levels, streamLength > 0 ? data + at : nullptr, streamLength);
    for (int i = 0; i < editCount; ++i) {
        const size_t e = edits + size_t(i) * 4;
        const auto byte = [&](size_t k) { return e + k < size ? data[e + k] : 0; };
        int otherX = -1;
        int otherY = -1;
        s.levels.PlaceKind(byte(0) % kLevelCount, byte(1) % kMapColumns, byte(2) % kMapRows,
                           byte(3) % kCellCodes, otherX, otherY);
    }

    const EncodedStream saved = EncodeStream(s.levels);
    FUZZ_CHECK(saved.bits > 0 && saved.bits <= kMaxStreamBits);
    FUZZ_CHECK(saved.bytes.size() == (static_cast<size_t>(saved.bits) + 7) / 8);
    FUZZ_CHECK(CountStreamBits(s.levels) == saved.bits);

    // Other kinds under the sprites: the same stream.
    s.hidden = s.levels;
    StoreKindsUnderSprites(s.hidden, seed);
    FUZZ_CHECK(EncodeStream(s.hidden).bytes == saved.bytes);

    // Load, save again: the same levels as shown, bytes and count.
    const int32_t savedLength = static_cast<int32_t>(saved.bytes.size());
    DecodeLevels(s.loaded, saved.bytes.data(), savedLength);
    for (int l = 0; l < kLevelCount; ++l)
        FUZZ_CHECK(SameShownLevel(s.loaded, s.levels, l));
    FUZZ_CHECK(CountStreamBits(s.loaded) == saved.bits);
    FUZZ_CHECK(EncodeStream(s.loaded).bytes == saved.bytes);

    // `check` on a range that holds exactly the saved stream.
    const StreamCheck check = CheckLevelStream(s.loaded, saved.bytes.data(), savedLength,
                                               savedLength);
    FUZZ_CHECK(check.identical && check.bits == saved.bits);
    return 0;
}
