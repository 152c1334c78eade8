#ifndef PITMAZE_ROM_MESSAGES_H
#define PITMAZE_ROM_MESSAGES_H

#include <cstdint>

#include <wx/string.h>

#include "rom/file_replace.h"
#include "rom/rom_image.h"
#include "rom/rom_offsets.h"

// The texts that tell a user what a ROM or level-file operation did, shared
// by the editor's message boxes and the command-line companion, so that both
// say the same thing in the same words.

// "Maps compress to <bits> bits.\nMaximum is <maximum> bits."
wxString BitCountText(int64_t bits, int64_t maximum);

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

// Why an export (a level file, or any other file written whole) failed:
// kExportLevelFailedText and the system's reason, or the truth about a
// file left damaged or a close that failed after the write.
wxString ExportFailureText(const ReplaceResult& result);

// The two failures of the exported level file.
constexpr char kExportLevelFailedText[] = "Unable to save exported level.";
constexpr char kImportLevelFailedText[] = "Unable to load exported level.";

#endif
