#ifndef PITMAZE_ROM_ROM_IMAGE_H
#define PITMAZE_ROM_ROM_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "level/level_set.h"
#include "rom/file_replace.h"
#include "rom/rom_file.h"
#include "rom/rom_offsets.h"

// The three regions of a ROM file that the editor touches. Nothing checks
// them against each other or against the file's size: bytes that lie past
// the end of the file read as 0.
// The palette (kPaletteBytes at RomOffsets::paletteOffset) and the tile
// patterns (kPatternBytes at graphicsOffset) are plain bytes here; the
// caller builds the tile pictures from them (gfx/).
// The level range runs from levelStart up to levelStop (excluded).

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
    CannotOpen,      // the file could not be opened for reading (`error`)
    ReadFailed,      // positioning or reading failed (`error`): a failed
                     // load, nothing decoded
    NegativeOffset,  // `field` is negative; nothing was read
    EmptyRange,      // levelStop is not above levelStart; nothing was read
    OutOfMemory      // no buffer for the level bytes; nothing was decoded
};

struct LoadResult {
    LoadStatus status;
    RomOffsetField field;    // the offending offset of NegativeOffset
    int32_t levelStart;      // where a save writes the stream
    int32_t levelByteCount;  // the size of the level range, at least 1
    int error = 0;           // the system's reason (rom/rom_file.h)
};

// Reads the palette, the tile patterns and the level range of an open ROM
// file at `offsets` (levelStop corrected above levelStart, as the offsets
// dialog leaves it; see CorrectLevelStop) and decodes the 50 levels.
// A negative offset is refused before anything is read, the first in the
// order of RomOffsets named in `field`; that includes the negative stop
// that the correction gives a start of 7FFFFFFF. A stop that is not above
// the start is refused as EmptyRange. The file is read only at the three
// positions asked for. Bytes past the end of the file read as 0 bits; a
// read that fails is a failed load (ReadFailed). The level range is read
// in growing pieces only as far as the decoder needs it, so memory follows
// what the stream takes, not the size of the range. `graphics` and
// `levels` are changed only when the result is Loaded.
LoadResult ReadRomImage(const RomHandle& file, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels);

// The same for the file at `path` (bytes of the name), opened read-only
// for this call; anything but a regular file is refused (CannotOpen).
LoadResult LoadRomImage(const std::string& path, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels);
LoadResult LoadRomImage(const wxString& path, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels);

// True when a file of `fileSize` bytes holds the whole level range and the
// graphics and palette regions. Offsets past the end read as 0, which is
// what wrong offsets, or a file that is not a ROM, look like.
bool RomHoldsRegions(const RomOffsets& offsets, int64_t fileSize);

// 8 * levelByteCount: the most bits the level range holds.
int64_t LevelCapacityBits(int32_t levelByteCount);

enum class SaveStatus {
    Saved,           // the stream is in the file
    TooLarge,        // `bits` exceed `maximum`; the file was not touched
    CannotOpen,      // not opened for writing (`error`): marked read-only,
                     // not this user's to write, another program's save
                     // going on (kFileBusy), gone; not touched
    WriteFailed,     // writing failed (`error`); the file holds its old bytes
    NegativeOffset,  // levelStart is negative; the file was not touched
    Damaged,         // writing failed and the old bytes could not be put
                     // back: the file may be damaged
    CloseFailed      // written and flushed, then closing failed (`error`)
};

struct SaveResult {
    SaveStatus status;
    int64_t bits;     // the stream's length
    int64_t maximum;  // LevelCapacityBits(levelByteCount)
    int error = 0;    // the system's reason (rom/rom_file.h)
    // Saved or CloseFailed: the ROM as the save left it, to compare with
    // what the path names at the next save.
    FileIdentity written = {};
};

// The checks every save makes before it writes, and the stream it writes:
// `levels` (a copy) encoded into `stream`. Saved, with the stream's bits;
// or NegativeOffset or TooLarge (longer than 8 * levelByteCount bits),
// with nothing to write.
SaveResult EncodeForSave(int32_t levelStart, int32_t levelByteCount, const LevelSet& levels,
                         std::vector<uint8_t>& stream);

// What a replacement of the file's bytes means for a save: not written
// because the file may not be written at all is CannotOpen, any other
// failure that left it as it was WriteFailed.
SaveStatus SaveStatusOf(const ReplaceResult& written);

// Encodes `levels` (a copy) and writes the stream into the level range of
// the ROM open in `rom`: the file at its path gets exactly (bits + 7) / 8
// new bytes at levelStart, the low bits of the last one 0, every other
// byte as `rom` holds it. The file is replaced safely (rom/file_replace.h)
// and never created. A stream longer than 8 * levelByteCount bits is
// refused before anything is written.
SaveResult SaveRomLevels(const RomHandle& rom, int32_t levelStart, int32_t levelByteCount,
                         const LevelSet& levels);

// The same for the file at `path`, opened and locked for this call
// (RomHandle::OpenForSave).
SaveResult SaveRomLevels(const std::string& path, int32_t levelStart, int32_t levelByteCount,
                         const LevelSet& levels);
SaveResult SaveRomLevels(const wxString& path, int32_t levelStart, int32_t levelByteCount,
                         const LevelSet& levels);

#endif
