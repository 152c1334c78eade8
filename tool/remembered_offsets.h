#ifndef PITMAZE_TOOL_REMEMBERED_OFFSETS_H
#define PITMAZE_TOOL_REMEMBERED_OFFSETS_H

#include <string>

#include "rom/rom_offsets.h"

// The offsets that the editor remembers for the ROM at `romPath` (a path as
// typed, bytes of the name), as stored in Pitmaze.cfg. True only when the
// file holds an entry whose path names this very file: the shared last
// slot of another ROM, or numbers left under an index without a path,
// are not this ROM's, and `offsets` is then left alone.
//
// The editor stores the full path its file selector gave, which may run
// through linked folders. The tool looks the ROM up by two names, each
// taken only when it leads to the file the system opens for `romPath`: the
// typed path made absolute with "." and ".." taken away by their spelling
// (the file selector's form), and the path the system resolves. So
// "link/../rom.nes", where "link" leads to a folder elsewhere, never finds
// the entry of the "rom.nes" beside "link".
bool FindRememberedOffsets(const std::string& romPath, RomOffsets& offsets);

#endif
