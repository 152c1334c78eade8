#ifndef PITMAZE_DEMOGEN_DEMO_ROM_H
#define PITMAZE_DEMOGEN_DEMO_ROM_H

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "rom/rom_image.h"
#include "rom/rom_offsets.h"

// A ROM file of the project's own making, for trying the editor without a
// game: the demo's tile pictures and palette (demogen/demo_tiles.h) and its 50
// levels (demogen/demo_levels.h), at the "Original" offsets. Nothing else is in
// it but a line of text at its start that says what it is; it holds no
// program and runs nowhere.

constexpr RomOffsets kDemoRomOffsets = kOriginalOffsets;

// The file ends with the tile patterns, the last of its three regions.
constexpr int32_t kDemoRomBytes = kDemoRomOffsets.graphicsOffset + kPatternBytes;

// The demo ROM without its levels: zeros, the note, the palette and the
// tile patterns, kDemoRomBytes in all.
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
