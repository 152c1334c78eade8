#ifndef PITMAZE_ROM_ROM_COPY_H
#define PITMAZE_ROM_ROM_COPY_H

// Copies of a ROM in other files: a ROM saved under a new name, the backup
// kept before a ROM is first overwritten, the copy an emulator runs. Each
// is written whole through the writing layer of rom/file_replace.h as the
// kind of file it is (FileKind::SaveAsTarget, Backup, EmulatorCopy), so
// that an older file of that name is either wholly replaced or left as it
// was. The ROM itself is only read.

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_set.h"
#include "rom/file_replace.h"
#include "rom/rom_file.h"
#include "rom/rom_image.h"

// Writes every byte of the open `rom` to `target` (created or replaced).
ReplaceResult CopyRomFile(const RomHandle& rom, FileKind kind, const std::string& target);

// The bytes of the open `rom` with `levels` encoded into its level range,
// exactly as SaveRomLevels would leave the ROM, into `bytes`: what
// SaveRomLevelsAs writes, kept in memory. Refused as SaveRomLevelsAs
// refuses; WriteFailed (with the system's error) when `rom` cannot be read.
SaveResult RomBytesWithLevels(const RomHandle& rom, int32_t levelStart, int32_t levelByteCount,
                              const LevelSet& levels, std::vector<uint8_t>& bytes);

// Writes the bytes of the open `rom` with `levels` encoded into its level
// range, exactly as SaveRomLevels would leave the ROM, to `target`
// (created or replaced). A stream longer than the range is refused
// (TooLarge) before anything is written, as is a negative levelStart.
SaveResult SaveRomLevelsAs(const RomHandle& rom, FileKind kind, const std::string& target,
                           int32_t levelStart, int32_t levelByteCount, const LevelSet& levels);

#endif
