#ifndef PITMAZE_ROM_MESSAGES_H
#define PITMAZE_ROM_MESSAGES_H

#include <cstdint>

#include <wx/string.h>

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
// named with its value. The editor shows nothing of its own when the file
// cannot be opened (the toolkit's log reports it); the text for that case
// is for callers without a log window.
wxString LoadFailureText(const LoadResult& result, const RomOffsets& offsets);

// The two failures of the exported level file.
constexpr char kExportLevelFailedText[] = "Unable to save exported level.";
constexpr char kImportLevelFailedText[] = "Unable to load exported level.";

#endif
