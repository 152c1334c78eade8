#include "rom/rom_image.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <wx/translation.h>

#include "level/level_codec.h"
#include "rom/file_replace.h"

namespace {

// The first piece of the level range that a load reads: more than the
// longest stream the encoder writes, so that a ROM saved by this program
// is read in one piece.
constexpr size_t kFirstLevelPiece = 1 << 15;
static_assert(kFirstLevelPiece * 8 > static_cast<size_t>(kMaxStreamBits),
              "a saved stream must fit the first piece");

// The first negative position, in the order of RomOffsets. The level stop
// is not a position that is read: it only sets the size of the range.
bool FindNegativeOffset(const RomOffsets& offsets, RomOffsetField& field)
{
    const struct {
        int32_t value;
        RomOffsetField field;
    } checks[] = {
        {offsets.levelStart, RomOffsetField::LevelStart},
        {offsets.graphicsOffset, RomOffsetField::Graphics},
        {offsets.paletteOffset, RomOffsetField::Palette},
    };
    for (const auto& check : checks) {
        if (check.value < 0) {
            field = check.field;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* RomOffsetLabel(RomOffsetField field)
{
    switch (field) {
    case RomOffsetField::LevelStart:
        return wxTRANSLATE("Level Start");
    case RomOffsetField::LevelStop:
        return wxTRANSLATE("Level Stop");
    case RomOffsetField::Graphics:
        return wxTRANSLATE("Graphics");
    case RomOffsetField::Palette:
        return wxTRANSLATE("Palettes");
    }
    return "";
}

namespace {

// Refuses the offsets that name no range to read: a negative position, or
// a stop that is not above the start. True when they may be read.
bool AcceptRange(const RomOffsets& offsets, LoadResult& result)
{
    if (FindNegativeOffset(offsets, result.field)) {
        result.status = LoadStatus::NegativeOffset;
        return false;
    }
    // A stop at or below the start is an empty range, except for the one
    // wrap that correcting a start of 0x7FFFFFFF makes: a one-byte range.
    const bool wrappedStop = offsets.levelStart == std::numeric_limits<int32_t>::max()
                             && offsets.levelStop == std::numeric_limits<int32_t>::min();
    if (offsets.levelStop <= offsets.levelStart && !wrappedStop) {
        result.status = LoadStatus::EmptyRange;
        return false;
    }
    return true;
}

// Makes room for `size` bytes; false when there is no memory for them.
bool Grow(std::vector<uint8_t>& bytes, size_t size)
{
    try {
        bytes.reserve(size + 64);
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Reads the level range of `file` and decodes it into `decoded`. Bytes of
// the range beyond the end of the file decode as 0 bits, just as missing
// bytes of a buffer do, so only the part that the file holds is read, and
// of that only as much as the decoder takes: a piece, then twice as much
// while the decoder reads past the end of what it has.
bool DecodeLevelRange(const RomHandle& file, const RomOffsets& offsets, LevelSet& decoded,
                      LoadResult& result)
{
    const int64_t held = std::max<int64_t>(
        0, std::min<int64_t>(result.levelByteCount, file.Length() - offsets.levelStart));
    std::vector<uint8_t> bytes;
    size_t length = 0;
    size_t want = static_cast<size_t>(std::min<int64_t>(held, kFirstLevelPiece));
    while (true) {
        if (!Grow(bytes, want)) {
            result.status = LoadStatus::OutOfMemory;
            return false;
        }
        size_t got = 0;
        if (!file.ReadAt(int64_t{offsets.levelStart} + static_cast<int64_t>(length),
                         bytes.data() + length, want - length, got, result.error)) {
            result.status = LoadStatus::ReadFailed;
            return false;
        }
        const bool ended = got < want - length;  // the file ended early
        length += got;
        bytes.resize(length);
        decoded = LevelSet();
        LevelStreamLayout layout;
        DecodeLevels(decoded, bytes.data(), static_cast<int32_t>(length), &layout);
        // Done when the decoder stopped inside what was read (the rest of
        // the range cannot change the levels) or nothing more is held.
        const bool within = int64_t{layout.end} <= static_cast<int64_t>(length) * 8;
        if (ended || within || static_cast<int64_t>(length) >= held)
            return true;
        want = static_cast<size_t>(std::min<int64_t>(held, static_cast<int64_t>(length) * 2));
    }
}

}  // namespace

LoadResult ReadRomImage(const RomHandle& file, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels)
{
    LoadResult result = {LoadStatus::Loaded, RomOffsetField::LevelStart, offsets.levelStart,
                         LevelRangeSize(offsets), 0};
    if (!AcceptRange(offsets, result))
        return result;

    // What the file does not hold stays 0; a failed read is no such end.
    RomGraphics read = {};
    size_t got = 0;
    if (!file.ReadAt(offsets.paletteOffset, read.palette, kPaletteBytes, got, result.error)
        || !file.ReadAt(offsets.graphicsOffset, read.pattern, kPatternBytes, got, result.error)) {
        result.status = LoadStatus::ReadFailed;
        return result;
    }
    LevelSet decoded;
    if (!DecodeLevelRange(file, offsets, decoded, result))
        return result;
    graphics = read;
    levels = decoded;
    return result;
}

LoadResult LoadRomImage(const std::string& path, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels)
{
    RomHandle file;
    int error = 0;
    if (!file.Open(path, error))
        return {LoadStatus::CannotOpen, RomOffsetField::LevelStart, offsets.levelStart,
                LevelRangeSize(offsets), error};
    return ReadRomImage(file, offsets, graphics, levels);
}

LoadResult LoadRomImage(const wxString& path, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels)
{
    return LoadRomImage(PathBytes(path), offsets, graphics, levels);
}

bool RomHoldsRegions(const RomOffsets& offsets, int64_t fileSize)
{
    const int64_t levelEnd = int64_t{offsets.levelStart} + LevelRangeSize(offsets);
    return levelEnd <= fileSize && int64_t{offsets.graphicsOffset} + kPatternBytes <= fileSize
        && int64_t{offsets.paletteOffset} + kPaletteBytes <= fileSize;
}

int64_t LevelCapacityBits(int32_t levelByteCount)
{
    return int64_t{8} * levelByteCount;
}

SaveResult EncodeForSave(int32_t levelStart, int32_t levelByteCount, const LevelSet& levels,
                         std::vector<uint8_t>& stream)
{
    SaveResult result = {SaveStatus::Saved, 0, LevelCapacityBits(levelByteCount), 0};
    if (levelStart < 0) {
        result.status = SaveStatus::NegativeOffset;
        return result;
    }
    EncodedStream encoded = EncodeStream(levels);
    result.bits = encoded.bits;
    if (result.bits > result.maximum || result.bits > kMaxStreamBits) {
        result.status = SaveStatus::TooLarge;
        return result;
    }
    stream = std::move(encoded.bytes);
    return result;
}

SaveResult SaveRomLevels(const RomHandle& rom, int32_t levelStart, int32_t levelByteCount,
                         const LevelSet& levels)
{
    std::vector<uint8_t> stream;
    SaveResult result = EncodeForSave(levelStart, levelByteCount, levels, stream);
    if (result.status != SaveStatus::Saved)
        return result;

    NewContents contents;
    contents.base = &rom;
    contents.offset = levelStart;
    contents.data = stream.data();
    contents.size = stream.size();
    const ReplaceResult written = WriteFileOfKind(FileKind::RomSave, rom.Path(), contents);
    result.error = written.error;
    result.written = written.written;
    result.status = SaveStatusOf(written);
    return result;
}

SaveStatus SaveStatusOf(const ReplaceResult& written)
{
    switch (written.outcome) {
    case ReplaceOutcome::Written:
        break;
    case ReplaceOutcome::NotWritten:
        // A ROM that may not be written at all could not be opened for it.
        return written.refused ? SaveStatus::CannotOpen : SaveStatus::WriteFailed;
    case ReplaceOutcome::Damaged:
        return SaveStatus::Damaged;
    case ReplaceOutcome::CloseFailed:
        return SaveStatus::CloseFailed;
    }
    return SaveStatus::Saved;
}

SaveResult SaveRomLevels(const std::string& path, int32_t levelStart, int32_t levelByteCount,
                         const LevelSet& levels)
{
    RomHandle rom;
    int error = 0;
    if (!rom.OpenForSave(path, error))
        return {SaveStatus::CannotOpen, 0, LevelCapacityBits(levelByteCount), error};
    return SaveRomLevels(rom, levelStart, levelByteCount, levels);
}

SaveResult SaveRomLevels(const wxString& path, int32_t levelStart, int32_t levelByteCount,
                         const LevelSet& levels)
{
    return SaveRomLevels(PathBytes(path), levelStart, levelByteCount, levels);
}
