#include "rom/rom_image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include <wx/file.h>

#include "level/level_codec.h"

namespace {

// Reads up to `count` bytes at `position` into `buffer`. Bytes that the file
// does not hold keep their value. If the file cannot be positioned there,
// nothing is read at all: reading on from wherever the file happens to
// stand would take bytes from another place.
void ReadAt(wxFile& file, wxFileOffset position, uint8_t* buffer, size_t count)
{
    if (count == 0 || file.Seek(position, wxFromStart) != position)
        return;
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got = file.Read(buffer + filled, count - filled);
        if (got <= 0)  // the end of the file, or an error (wxInvalidOffset)
            return;
        filled += static_cast<size_t>(got);
    }
}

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
        return "Level Start";
    case RomOffsetField::LevelStop:
        return "Level Stop";
    case RomOffsetField::Graphics:
        return "Graphics";
    case RomOffsetField::Palette:
        return "Palettes";
    }
    return "";
}

LoadResult ReadRomImage(wxFile& file, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels,
                        std::vector<uint8_t>* levelBytesOut)
{
    LoadResult result = {LoadStatus::Loaded, RomOffsetField::LevelStart, offsets.levelStart,
                         LevelRangeSize(offsets)};
    if (FindNegativeOffset(offsets, result.field)) {
        result.status = LoadStatus::NegativeOffset;
        return result;
    }
    // A stop at or below the start is an empty range, except for the one
    // wrap that correcting a start of 0x7FFFFFFF makes: a one-byte range.
    const bool wrappedStop = offsets.levelStart == std::numeric_limits<int32_t>::max()
                             && offsets.levelStop == std::numeric_limits<int32_t>::min();
    if (offsets.levelStop <= offsets.levelStart && !wrappedStop) {
        result.status = LoadStatus::EmptyRange;
        return result;
    }

    // Bytes of the range beyond the end of the file would be 0 in a buffer
    // of the whole range, and the decoder reads missing bytes as 0 bits, so
    // the part that the file holds decodes to the same levels.
    const wxFileOffset fileLength = file.Length();
    const int64_t held = fileLength > offsets.levelStart ? fileLength - offsets.levelStart : 0;
    const size_t levelBytes =
        static_cast<size_t>(std::max<int64_t>(0, std::min<int64_t>(result.levelByteCount, held)));
    std::unique_ptr<uint8_t[]> levelBuffer(new (std::nothrow) uint8_t[levelBytes]());
    if (!levelBuffer) {
        result.status = LoadStatus::OutOfMemory;
        return result;
    }

    RomGraphics read = {};
    ReadAt(file, offsets.paletteOffset, read.palette, kPaletteBytes);
    ReadAt(file, offsets.graphicsOffset, read.pattern, kPatternBytes);
    ReadAt(file, offsets.levelStart, levelBuffer.get(), levelBytes);

    graphics = read;
    DecodeLevels(levels, levelBuffer.get(), static_cast<int32_t>(levelBytes));
    if (levelBytesOut != nullptr)
        levelBytesOut->assign(levelBuffer.get(), levelBuffer.get() + levelBytes);
    return result;
}

LoadResult LoadRomImage(const wxString& path, const RomOffsets& offsets,
                        RomGraphics& graphics, LevelSet& levels,
                        std::vector<uint8_t>* levelBytes)
{
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return {LoadStatus::CannotOpen, RomOffsetField::LevelStart, offsets.levelStart,
                LevelRangeSize(offsets)};
    return ReadRomImage(file, offsets, graphics, levels, levelBytes);
}

int64_t LevelCapacityBits(int32_t levelByteCount)
{
    return int64_t{8} * levelByteCount;
}

int32_t CountLevelBits(LevelSet& levels)
{
    return EncodeLevels(levels, nullptr, 0);
}

SaveResult SaveRomLevels(const wxString& path, int32_t levelStart, int32_t levelByteCount,
                         LevelSet& levels)
{
    SaveResult result = {SaveStatus::Saved, 0, LevelCapacityBits(levelByteCount)};
    if (levelStart < 0) {
        result.status = SaveStatus::NegativeOffset;
        return result;
    }

    result.bits = CountLevelBits(levels);
    if (result.bits > result.maximum) {
        result.status = SaveStatus::TooLarge;
        return result;
    }

    wxFile file;
    if (!file.Open(path, wxFile::read_write)) {
        result.status = SaveStatus::CannotOpen;
        return result;
    }
    if (file.Seek(levelStart, wxFromStart) != levelStart) {
        result.status = SaveStatus::WriteFailed;
        return result;
    }

    // No stream is longer than kMaxStreamBits, so a buffer of that size
    // serves however large the range is. The bits of the last byte that
    // the stream leaves over stay 0.
    const int32_t bufferBytes = std::min<int32_t>(levelByteCount, (kMaxStreamBits + 7) / 8);
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferBytes), 0);
    const int32_t written = EncodeLevels(levels, buffer.data(), bufferBytes);

    // The count above rewrote the cells under the sprites, and a second
    // encoding of such a level can come out longer. A stream cut short must
    // never reach the file.
    if (written > LevelCapacityBits(bufferBytes)) {
        result.status = SaveStatus::TooLarge;
        result.bits = written;
        return result;
    }
    result.bits = written;

    const size_t byteCount = (static_cast<size_t>(written) + 7) / 8;
    const bool complete = file.Write(buffer.data(), byteCount) == byteCount;
    const bool closed = file.Close();
    if (!complete || !closed)
        result.status = SaveStatus::WriteFailed;
    return result;
}
