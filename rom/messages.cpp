#include "rom/messages.h"

namespace {

int32_t OffsetValue(const RomOffsets& offsets, RomOffsetField field)
{
    switch (field) {
    case RomOffsetField::LevelStart:
        return offsets.levelStart;
    case RomOffsetField::LevelStop:
        return offsets.levelStop;
    case RomOffsetField::Graphics:
        return offsets.graphicsOffset;
    case RomOffsetField::Palette:
        return offsets.paletteOffset;
    }
    return 0;
}

}  // namespace

wxString BitCountText(int64_t bits, int64_t maximum)
{
    return wxString::Format("Maps compress to %lld bits.\nMaximum is %lld bits.",
                            static_cast<long long>(bits), static_cast<long long>(maximum));
}

wxString SaveFailureText(const SaveResult& result)
{
    switch (result.status) {
    case SaveStatus::Saved:
        return wxString();
    case SaveStatus::TooLarge:
        return "Maps cannot be compressed to a small enough size.\n"
            + BitCountText(result.bits, result.maximum);
    case SaveStatus::CannotOpen:
        return "Unable to open ROM for writing.\nMake sure ROM is not marked as read-only.";
    case SaveStatus::WriteFailed:
        return "Unable to write the levels into the ROM.\n"
               "The disk may be full; the changes are not saved.";
    case SaveStatus::NegativeOffset:
        return "Unable to save: the level start offset is negative.";
    }
    return wxString();
}

wxString LoadFailureText(const LoadResult& result, const RomOffsets& offsets)
{
    switch (result.status) {
    case LoadStatus::Loaded:
        return wxString();
    case LoadStatus::CannotOpen:
        return "Unable to open ROM for reading.";
    case LoadStatus::NegativeOffset:
        return wxString::Format("The %s offset is negative (%d).\nNothing was read from the ROM.",
                                RomOffsetLabel(result.field),
                                static_cast<int>(OffsetValue(offsets, result.field)));
    case LoadStatus::EmptyRange:
        return "The level range is empty: Level Stop must lie above Level Start.";
    case LoadStatus::OutOfMemory:
        return "Not enough memory to read the level range.";
    }
    return wxString();
}
