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

// The largest file taken for a ROM's copy, more than any ROM of the
// console: a larger file is no ROM to copy (EFBIG).
constexpr int64_t kMaxRomCopyBytes = int64_t{64} * 1024 * 1024;

// The whole of the open `rom` into `bytes`, as long as it is now (a file
// that shrank since it was opened gives its bytes). False with the
// system's error (EFBIG above kMaxRomCopyBytes).
bool ReadWholeRom(const RomHandle& rom, std::vector<uint8_t>& bytes, int& error);

// Writes every byte of the open `rom` to `target` (created or replaced).
// With `refuseShorter`, an existing target is kept (kWouldShorten) when the
// copy would be shorter than it or than `mustHold` bytes (rom/file_replace.h
// rule 7).
ReplaceResult CopyRomFile(const RomHandle& rom, FileKind kind, const std::string& target,
                          bool refuseShorter = false, int64_t mustHold = 0);

// Encodes `levels` into `bytes` (a ROM's whole bytes) exactly as
// SaveRomLevels would leave the file: the stream at levelStart, the bytes
// lengthened with zeros where it ends past them. TooLarge or NegativeOffset
// leave `bytes` as they were.
SaveResult PlaceLevels(std::vector<uint8_t>& bytes, int32_t levelStart, int32_t levelByteCount,
                       const LevelSet& levels);

// Writes the bytes of the open `rom` with `levels` encoded into its level
// range, exactly as SaveRomLevels would leave the ROM, to `target`
// (created or replaced). A stream longer than the range is refused
// (TooLarge) before anything is written, as is a negative levelStart.
SaveResult SaveRomLevelsAs(const RomHandle& rom, FileKind kind, const std::string& target,
                           int32_t levelStart, int32_t levelByteCount, const LevelSet& levels);

// The same from a ROM's whole `bytes` held in memory (the file they came
// from may be gone): PlaceLevels into them, then written to `target`.
SaveResult SaveRomBytesAs(std::vector<uint8_t>& bytes, FileKind kind, const std::string& target,
                          int32_t levelStart, int32_t levelByteCount, const LevelSet& levels);

#endif
