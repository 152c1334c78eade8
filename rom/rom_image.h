#ifndef PITMAZE_ROM_ROM_IMAGE_H
#define PITMAZE_ROM_ROM_IMAGE_H

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "gfx/tile_pixels.h"
#include "level/level_set.h"
#include "rom/rom_offsets.h"

class wxFile;

// The three regions of a ROM file that the editor touches. Nothing checks
// them against each other or against the file's size: bytes that lie past
// the end of the file read as 0.
// The palette (kPaletteBytes at RomOffsets::paletteOffset) and the tile
// patterns (kPatternBytes at graphicsOffset) are sized by the tile decoder.
// The level range runs from levelStart up to levelStop (excluded).

// The longest stream that 50 levels can take: no row form is longer than
// a Sparse row with all 28 cells set (3 + 28 * 9 bits), and a level adds
// its guard count, seven guards and the player.
constexpr int32_t kMaxRowBits = 3 + kMapColumns * 9;
constexpr int32_t kMaxLevelBits = kMapRows * kMaxRowBits + 3 + kMaxGuards * 10 + 10;
constexpr int32_t kMaxStreamBits = kLevelCount * kMaxLevelBits;

// Names one of the four offsets, in the order of RomOffsets.
enum class RomOffsetField { LevelStart, LevelStop, Graphics, Palette };

// The label that the offsets dialog gives the field, without its colon:
// "Level Start", "Level Stop", "Graphics", "Palettes".
const char* RomOffsetLabel(RomOffsetField field);

// The picture bytes of a ROM, for the tile graphics.
struct RomGraphics {
    uint8_t palette[kPaletteBytes];
    uint8_t pattern[kPatternBytes];
};

enum class LoadStatus {
    Loaded,          // regions read and levels decoded
    CannotOpen,      // the file could not be opened for reading
    NegativeOffset,  // `field` is negative; nothing was read
    EmptyRange,      // levelStop is not above levelStart; nothing was read
    OutOfMemory      // no buffer for the level bytes; nothing was decoded
};

struct LoadResult {
    LoadStatus status;
    RomOffsetField field;    // the offending offset of NegativeOffset
    int32_t levelStart;      // where a save writes the stream
    int32_t levelByteCount;  // the size of the level range, at least 1
};

// Reads the palette, the tile patterns and the level range of an open ROM
// file at `offsets` (levelStop corrected above levelStart, as the offsets
// dialog leaves it; see CorrectLevelStop) and decodes the 50 levels.
// A negative offset is refused before anything is read, the first in the
// order of RomOffsets named in `field`; that includes the negative stop
// that the correction gives a start of 7FFFFFFF. A stop that is not above
// the start is refused as EmptyRange. The file is read only at the three
// positions asked for. Only the part of the level range that the file
// holds is read into memory, however large the range; the rest decodes as
// 0 bits, as it would from a buffer of the whole range. `graphics` and
// `levels` are changed only when the result is Loaded. When `levelBytes` is
// given it receives the bytes of the level range that were decoded (the
// part of the range that the file holds).
LoadResult ReadRomImage(wxFile& file, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels,
                        std::vector<uint8_t>* levelBytes = nullptr);

// The same for the file at `path`, opened read-only for this call.
LoadResult LoadRomImage(const wxString& path, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels,
                        std::vector<uint8_t>* levelBytes = nullptr);

// 8 * levelByteCount: the most bits the level range holds.
int64_t LevelCapacityBits(int32_t levelByteCount);

// The length of the stream of `levels` in bits. Like every encoding it
// rewrites the stored kinds under guards and the player.
int32_t CountLevelBits(LevelSet& levels);

enum class SaveStatus {
    Saved,           // the stream is in the file
    TooLarge,        // `bits` exceed `maximum`; the file was not touched
    CannotOpen,      // not opened for reading and writing; not touched
    WriteFailed,     // positioning, writing or closing failed
    NegativeOffset   // levelStart is negative; the file was not touched
};

struct SaveResult {
    SaveStatus status;
    int64_t bits;     // the stream's length (of the encoding that was refused)
    int64_t maximum;  // LevelCapacityBits(levelByteCount)
};

// Encodes `levels` and writes the stream in place into the level range of
// the existing file at `path`, which is neither created nor shortened:
// exactly (bits + 7) / 8 bytes at levelStart, the low bits of the last one
// 0, every other byte of the file unchanged. A stream longer than
// 8 * levelByteCount bits is refused before the file is opened, and again,
// with nothing written, if encoding it into the buffer comes out longer
// than the count did. Encoding rewrites the sprite cells of `levels`
// (except after NegativeOffset, which is checked first).
SaveResult SaveRomLevels(const wxString& path, int32_t levelStart, int32_t levelByteCount,
                         LevelSet& levels);

#endif
