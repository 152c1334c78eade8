#ifndef PITMAZE_LEVEL_LEVEL_CODEC_H
#define PITMAZE_LEVEL_LEVEL_CODEC_H

#include <cstdint>
#include <vector>

#include "level/level_set.h"

// The 50 levels are stored as one bit stream without header or padding.
// A level is 14 row records followed by the guard count (3 bits), each
// guard's column and row (5 bits each) and the player's column and row.
// A row record is a 2-bit RowMode and its payload.

// How a row record is stored: the 2-bit mode at its start.
enum class RowMode : uint8_t {
    Runs = 0,     // runs of (length, kind), then a fill kind
    TwoTile = 1,  // two kinds, then one selector bit per column
    Sparse = 2,   // the row starts at 0; (kind, column) entries
    Dense = 3     // a sub-bit: 0 four kinds and 2-bit indices, 1 raw kinds
};

// The five forms the encoder chooses among.
enum class RowEncoding : uint8_t {
    Runs = 0,      // mode 0: 6 + 9 per change of kind along the row
    TwoTile = 1,   // mode 1: 36 bits
    Sparse = 2,    // mode 2: 3 + 9 per cell that is not 0
    FourTile = 3,  // mode 3, sub-bit 0: 71 bits
    Raw = 4        // mode 3, sub-bit 1: 87 bits
};

constexpr int kRowEncodingCount = 5;

// The form's name as reports show it: "Runs", "TwoTile", "Sparse",
// "FourTile", "Raw".
const char* RowEncodingName(RowEncoding form);

// The longest stream that 50 levels can take: no row form is longer than
// a Sparse row with all 28 cells set (3 + 28 * 9 bits), and a level adds
// its guard count, seven guards and the player.
constexpr int32_t kMaxRowBits = 3 + kMapColumns * 9;
constexpr int32_t kMaxLevelBits = kMapRows * kMaxRowBits + 3 + kMaxGuards * 10 + 10;
constexpr int32_t kMaxStreamBits = kLevelCount * kMaxLevelBits;
constexpr int kPaletteSize = 4;  // kinds P0..P3 of the two- and four-tile forms

// What an encode produced, level by level and row by row, for reports on
// the stream. A level's bits are its 14 rows' bits plus those of its guard
// count, guards and player (LevelSpriteBits).
struct LevelStreamStats {
    int32_t levelBits[kLevelCount];                   // bits of each level
    int32_t rowForms[kLevelCount][kRowEncodingCount]; // rows per RowEncoding
    RowEncoding rowForm[kLevelCount][kMapRows];       // the form of each row
    int32_t rowBits[kLevelCount][kMapRows];           // the bits of each row
};

// The bits of a level's guard count, guards and player: 3 + 10 a guard + 10.
constexpr int32_t LevelSpriteBits(int guardCount)
{
    return 3 + 10 * guardCount + 10;
}

// Where each part of each level begins in a stream, in bits from its start:
// the 14 row records, then the guard count, guards and player ("sprites").
struct LevelStreamLayout {
    int32_t rowStart[kLevelCount][kMapRows];
    int32_t spritesStart[kLevelCount];
    int32_t end;  // the bit after the 50th level
};

// Replaces all 50 levels with those read from `length` bytes at `data`.
// Accepts any bytes: a stream that ends early reads as 0 bits, and what is
// read is limited to valid cells, guard counts and coordinates. With a
// length of 0 or less `data` is not touched and may be null. When `layout`
// is given it receives where each row record and sprite part was read.
void DecodeLevels(LevelSet& levels, const uint8_t* data, int32_t length,
                  LevelStreamLayout* layout = nullptr);

// Writes the 50 levels into `length` bytes at `data` and returns the length
// of the whole stream in bits, whether or not it fitted. Bits past the end
// are dropped; with a length of 0 `data` may be null and only the count is
// computed. Buffer bits that the stream does not reach keep their values.
// Rewrites the stored kinds under guards and the player (ChooseRowEncoding).
// When `stats` is given it is filled as well; the bits are the same.
// The bits depend only on what the levels show: the guards in slot order,
// the player and the cells no sprite stands on, never on the kinds stored
// under the sprites. Decoding gives back exactly those, so the stream of
// a decoded stream is the same stream: a save that is loaded and saved
// again writes the same bytes.
int32_t EncodeLevels(LevelSet& levels, uint8_t* data, int32_t length,
                     LevelStreamStats* stats = nullptr);

// The length in bits of the stream that `levels` encode to, counted on a
// copy: the levels themselves, sprite cells included, do not change. A save
// that encodes the same levels writes exactly this many bits.
int32_t CountStreamBits(const LevelSet& levels, LevelStreamStats* stats = nullptr);

// The bits of one level in a stream: its 14 row records in the forms the
// encoder chooses, then its guard count, guards and player; counted on a
// copy. A row's form and bits depend on that row and the sprites on it
// alone, so a stream's length is the sum of its 50 levels' counts and
// `rowBits`, when given, receives the bits of each row as EncodeLevels
// reports them.
int32_t CountLevelBits(const LevelRecord& level, int32_t rowBits[kMapRows] = nullptr);

// The bits of row `row` of `level` as the encoder writes it, counted on a
// copy; with `cells` (28 kinds) the row is taken to hold those instead of
// its own, the sprites on it as they are.
int32_t CountRowBits(const LevelRecord& level, int row, const uint8_t* cells = nullptr);

// The stream of `levels` as a save writes it: encoded once on a copy into
// (bits + 7) / 8 bytes, the unused low bits of the last byte 0.
struct EncodedStream {
    std::vector<uint8_t> bytes;
    int32_t bits = 0;
};
EncodedStream EncodeStream(const LevelSet& levels);

// The levels as a load of their saved stream gives them back: what the
// level view shows is that of `levels`, and the kinds under the sprites
// are those the encoder writes.
void StoredLevels(const LevelSet& levels, LevelSet& stored);

// Picks the cheapest form of one row, fills the palette with the row's
// distinct kinds in order of first appearance (entries past them keep what
// they held) and rewrites the row's sprite cells to suit the form: a copy
// of the left neighbour for Runs, TwoTile and FourTile, 0 for Sparse and Raw.
RowEncoding ChooseRowEncoding(LevelSet& levels, int level, int row,
                              uint8_t palette[kPaletteSize]);

#endif
