/*
 * Turns the outcome of a finished ROM or level-file operation, with its error number and figures,
 * into display text. Functions taking a result switch on its status or outcome and give an empty
 * string for success. Failure texts are stacked from smaller ones: a first line, then ReasonText,
 * then in some cases a sentence on the state the file was left in. Constants marked with
 * wxTRANSLATE stay English until wxGetTranslation looks them up at the call, so those lookups
 * follow the language active at that moment.
 */
#include "rom/messages.h"

#include <cerrno>

#include <wx/translation.h>

#include "rom/level_file.h"
#include "rom/translated_text.h"

namespace {

// The bit count's two lines: translated in the editor's box, English in
// the tool's info, which scripts read.
constexpr char kBitCountFormat[] = wxTRANSLATE("Maps compress to %lld bits.\nMaximum is %lld bits.");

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
    // Reached only by a value outside the four fields, since each case above returns.
    return 0;
}

}  // namespace

wxString BitCountText(int64_t bits, int64_t maximum)
{
    // The casts make the arguments match %lld on platforms where int64_t is long rather than long
    // long; wxString::Format checks argument types against the format.
    return wxString::Format(wxGetTranslation(kBitCountFormat), static_cast<long long>(bits),
                            static_cast<long long>(maximum));
}

wxString BitCountLine(int64_t bits, int64_t maximum)
{
    return wxString::Format(kBitCountFormat, static_cast<long long>(bits),
                            static_cast<long long>(maximum));
}


wxString ReasonText(int error)
{
    return wxString::FromUTF8(FileErrorText(error));
}

wxString SaveFailureText(const SaveResult& result)
{
    switch (result.status) {
    case SaveStatus::Saved:
        return wxString();
    case SaveStatus::TooLarge:
        return _("Maps cannot be compressed to a small enough size.") + "\n"
            + BitCountText(result.bits, result.maximum);
    case SaveStatus::CannotOpen:
        // A refusal gets the read-only hint in place of a reason line; other errors show the
        // system's reason instead.
        if (IsWriteRefusal(result.error))
            return _("Unable to open ROM for writing.\nMake sure ROM is not marked as read-only.");
        return _("Unable to open ROM for writing.") + "\n" + ReasonText(result.error);
    case SaveStatus::WriteFailed:
        // The ROM itself was open for writing: a refusal here is the
        // folder's or the system's, never a read-only mark.
        return _("Unable to write the levels into the ROM.") + "\n" + ReasonText(result.error)
            + "\n" + _("The ROM is unchanged; the changes are not saved.");
    // Shares its first two lines with WriteFailed; only the last sentence tells the user whether
    // the ROM is intact, so the two cases must stay apart.
    case SaveStatus::Damaged:
        return _("Unable to write the levels into the ROM.") + "\n" + ReasonText(result.error)
            + "\n" + _("Its previous bytes could not be put back: the ROM may be damaged.");
    // The new levels are already in the ROM here, so the text must not suggest that the changes
    // were lost.
    case SaveStatus::CloseFailed:
        return _("The levels were written into the ROM and flushed to disk, but closing it "
                 "failed.")
            + "\n" + ReasonText(result.error);
    case SaveStatus::NegativeOffset:
        return _("Unable to save: the level start offset is negative.");
    }
    // An empty text is also what Saved gives, so a new status needs its own case or its failure
    // would read as a success.
    return wxString();
}

wxString LoadFailureText(const LoadResult& result, const RomOffsets& offsets)
{
    switch (result.status) {
    case LoadStatus::Loaded:
        return wxString();
    case LoadStatus::CannotOpen:
        return _("Unable to open ROM for reading.") + "\n" + ReasonText(result.error);
    case LoadStatus::ReadFailed:
        return _("Unable to read the ROM.") + "\n" + ReasonText(result.error);
    // The only case that uses `offsets` and result.field. With the field Graphics and a
    // graphicsOffset of -16, the message shows that field's label and (-16).
    case LoadStatus::NegativeOffset:
        // TRANSLATORS: %s is a field of the File Offsets dialog (Level Start, Graphics...).
        return wxString::Format(_("The %s offset is negative (%d).\nNothing was read from the ROM."),
                                wxGetTranslation(RomOffsetLabel(result.field)),
                                static_cast<int>(OffsetValue(offsets, result.field)));
    case LoadStatus::EmptyRange:
        return _("The level range is empty: Level Stop must lie above Level Start.");
    case LoadStatus::OutOfMemory:
        return _("Not enough memory to read the level range.");
    }
    return wxString();
}

// Expects that some region is already known to lie past the end. The level range is tested first,
// and if it fits, the graphics and palette are named without a test of their own.
wxString RegionsBeyondFileText(const RomOffsets& offsets, int64_t fileSize)
{
    // Widened before adding, because a start near the 32-bit limit plus the range size could
    // overflow: 2147483000 + 1000 is above 2147483647.
    const int64_t levelEnd = int64_t{offsets.levelStart} + LevelRangeSize(offsets);
    const long long size = static_cast<long long>(fileSize);
    // A range that ends exactly at the file's size still fits: an end of 4096 in a 4096-byte file
    // is not past it.
    if (levelEnd > fileSize)
        // TRANSLATORS: the English says "bytes" for every count, 1 included.
        return wxString::Format(wxPLURAL("The level range %s-%s lies past the end of the file, "
                                         "which is %lld bytes long (wrong offsets, or not a ROM).",
                                         "The level range %s-%s lies past the end of the file, "
                                         "which is %lld bytes long (wrong offsets, or not a ROM).",
                                         PluralCount(size)),
                                FormatHexOffset(offsets.levelStart).c_str(),
                                FormatHexOffset(offsets.levelStop).c_str(), size);
    // TRANSLATORS: the English says "bytes" for every count, 1 included.
    return wxString::Format(wxPLURAL("The graphics (%s) or palette (%s) lie past the end of the "
                                     "file, which is %lld bytes long (wrong offsets, or not a ROM).",
                                     "The graphics (%s) or palette (%s) lie past the end of the "
                                     "file, which is %lld bytes long (wrong offsets, or not a ROM).",
                                     PluralCount(size)),
                            FormatHexOffset(offsets.graphicsOffset).c_str(),
                            FormatHexOffset(offsets.paletteOffset).c_str(), size);
}

// `failure` is inserted as it stands, so the caller passes it already translated.
wxString FailureText(const wxString& failure, int error)
{
    return failure + "\n" + ReasonText(error);
}

wxString DamagedFileText(const wxString& failure, int error)
{
    return FailureText(failure, error)
        + "\n" + _("The file's previous bytes could not be put back: it may be damaged.");
}

wxString CloseFailedText(const wxString& what, int error)
{
    // TRANSLATORS: %s names what the file holds (level, picture, patch...).
    return wxString::Format(_("The %s was written and flushed to disk, but closing the file failed."),
                            wxGetTranslation(what))
        + "\n" + ReasonText(error);
}

// `failure` serves NotWritten and Damaged, while `what` is used for CloseFailed alone. They arrive
// in different forms: `failure` translated, `what` still in English, because CloseFailedText looks
// it up.
wxString ReplaceFailureText(const ReplaceResult& result, const wxString& failure,
                            const wxString& what)
{
    switch (result.outcome) {
    case ReplaceOutcome::Written:
        return wxString();
    case ReplaceOutcome::NotWritten:
        return FailureText(failure, result.error);
    case ReplaceOutcome::Damaged:
        return DamagedFileText(failure, result.error);
    case ReplaceOutcome::CloseFailed:
        return CloseFailedText(what, result.error);
    }
    return wxString();
}

wxString ExportFailureText(const ReplaceResult& result)
{
    return ReplaceFailureText(result, wxGetTranslation(kExportLevelFailedText),
                              wxTRANSLATE("level"));
}

wxString ImportFailureText(int error)
{
    return FailureText(wxGetTranslation(kImportLevelFailedText), error);
}

// Does not compare `size` with kLevelFileBytes, so the caller must have found a mismatch first. A
// size of 400 for "a.lvl" gives "a.lvl is 400 bytes, not a 408-byte level file."
wxString WrongLevelSizeText(const wxString& name, int64_t size)
{
    // TRANSLATORS: %s is a file's name, or "It". (The English says "bytes"
    // for every count, 1 included.)
    return wxString::Format(wxPLURAL("%s is %lld bytes, not a %d-byte level file.",
                                     "%s is %lld bytes, not a %d-byte level file.", PluralCount(size)),
                            name, static_cast<long long>(size), kLevelFileBytes);
}
