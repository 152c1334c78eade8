#ifndef PITMAZE_ROM_MESSAGES_H
#define PITMAZE_ROM_MESSAGES_H

#include <cstdint>

#include <wx/string.h>
#include <wx/translation.h>

#include "rom/file_replace.h"
#include "rom/rom_image.h"
#include "rom/rom_offsets.h"

// The texts that tell a user what a ROM or level-file operation did, shared
// by the editor's message boxes and the command-line companion, so that both
// say the same thing in the same words.

// "Maps compress to <bits> bits.\nMaximum is <maximum> bits.", in the
// user's language.
wxString BitCountText(int64_t bits, int64_t maximum);

// The same two lines always in English, as the tool's info prints them
// for scripts.
wxString BitCountLine(int64_t bits, int64_t maximum);

// Why a save did not happen, for every SaveStatus except Saved (which gives
// an empty text). A refused stream names both numbers:
// "Maps cannot be compressed to a small enough size.\n" + BitCountText.
wxString SaveFailureText(const SaveResult& result);

// Why a load did not happen, for every LoadStatus except Loaded (which gives
// an empty text). `offsets` are those the load was given; a negative one is
// named with its value. A file that cannot be opened or read is told with
// the system's reason on the second line.
wxString LoadFailureText(const LoadResult& result, const RomOffsets& offsets);

// The text of RomHoldsRegions failing: which region lies past the end of
// the file, the file's size, and "(wrong offsets, or not a ROM)".
wxString RegionsBeyondFileText(const RomOffsets& offsets, int64_t fileSize);

// The system's reason for `error` as text ("No such file or directory."),
// for the line under a failure.
wxString ReasonText(int error);

// A failure and its reason: `failure`, a line break and ReasonText.
wxString FailureText(const wxString& failure, int error);

// What became of a file written whole through rom/file_replace.h when it
// was not written as asked, one text per outcome. `failure` is the first
// line of a failure ("Unable to write the picture."), `what` names what
// the file holds ("picture", "level": English, marked with wxTRANSLATE;
// it is translated here).
// NotWritten: FailureText; the file is as it was.
// Damaged: `failure`, the reason, and that the file may be damaged.
wxString DamagedFileText(const wxString& failure, int error);
// CloseFailed: the contents are on disk, but closing the file failed.
wxString CloseFailedText(const wxString& what, int error);
// The one of the three that fits `result`; empty when it was Written.
wxString ReplaceFailureText(const ReplaceResult& result, const wxString& failure,
                            const wxString& what);

// Why an export of a level file failed: ReplaceFailureText with
// kExportLevelFailedText and "level".
wxString ExportFailureText(const ReplaceResult& result);

// Why a level file could not be read for an import: kImportLevelFailedText
// and the system's reason.
wxString ImportFailureText(int error);

// A file offered for an import whose size is not a level file's:
// "<name> is <size> bytes, not a 408-byte level file." The caller adds
// what happens next (a question, or the option that imports it anyway).
wxString WrongLevelSizeText(const wxString& name, int64_t size);

// The two failures of the exported level file (English; shown translated).
constexpr char kExportLevelFailedText[] = wxTRANSLATE("Unable to save exported level.");
constexpr char kImportLevelFailedText[] = wxTRANSLATE("Unable to load exported level.");

#endif
