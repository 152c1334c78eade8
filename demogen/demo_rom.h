#ifndef PITMAZE_DEMOGEN_DEMO_ROM_H
#define PITMAZE_DEMOGEN_DEMO_ROM_H

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "rom/rom_image.h"
#include "rom/rom_offsets.h"

// A ROM file of the project's own making, for trying the editor without a
// game: the demo's tile pictures and palette (demogen/demo_tiles.h) and its 50
// levels (demogen/demo_levels.h), at the "Original" offsets. It begins with
// an iNES header whose sizes match the file, as every ".nes" file does, so
// that emulators take it and the tool's rule for files that begin with the
// iNES signature protects it; a line of text right after the header, where
// no region reads, says what it is. It holds no program.

constexpr RomOffsets kDemoRomOffsets = kOriginalOffsets;

// The iNES header: "NES", byte 1A, the number of 16 KB program banks and of
// 8 KB character banks, then flags (mapper 0, no trainer) and zeros.
constexpr int32_t kInesHeaderBytes = 16;
constexpr int32_t kDemoProgramBanks = 1;    // 16 KB
constexpr int32_t kDemoCharacterBanks = 1;  // 8 KB
constexpr int32_t kDemoRomBytes = kInesHeaderBytes + kDemoProgramBanks * 16384
    + kDemoCharacterBanks * 8192;
static_assert(kDemoRomOffsets.graphicsOffset + kPatternBytes <= kDemoRomBytes
                  && kDemoRomOffsets.levelStop <= kDemoRomBytes,
              "the regions lie inside the banks the header names");

// The demo ROM without its levels: the header, the note, the palette and
// the tile patterns, zeros elsewhere, kDemoRomBytes in all.
std::vector<uint8_t> DemoRomImage();

// Writes the demo ROM at `path`, creating or replacing the file: the image
// above through the safe replacement of rom/file_replace.h, then the levels
// through the editor's own save (SaveRomLevels). The result is that of the
// save; an image that was not written reports what a save would (SaveStatusOf:
// CannotOpen, WriteFailed, Damaged or CloseFailed), with its reason. The
// levels are counted before the file is touched, so TooLarge leaves it
// alone.
SaveResult WriteDemoRom(const wxString& path);

#endif
