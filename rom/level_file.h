#ifndef PITMAZE_ROM_LEVEL_FILE_H
#define PITMAZE_ROM_LEVEL_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

#include "level/level_set.h"
#include "rom/file_replace.h"

// An exported level is a headerless 408-byte image of one LevelRecord:
//   0..391   the stored cell kinds, row-major (row 0 columns 0..27 first)
//   392..405 seven guard pairs (column, row); spare slots hold 255, 255
//   406, 407 the player's column and row
// The guard count is not stored: it is the number of leading valid pairs.
constexpr int kLevelFileBytes = 408;
constexpr int kLevelFileGuardsAt = kMapCells;                    // 392
constexpr int kLevelFilePlayerAt = kLevelFileGuardsAt + 2 * kMaxGuards;  // 406
constexpr uint8_t kLevelFileNoGuard = 255;

// The 408 bytes of `level`.
void LevelToFileBytes(const LevelRecord& level, uint8_t bytes[kLevelFileBytes]);

// The level stored in the first `length` bytes at `bytes` (at most 408 are
// used; a shorter input reads as if padded with 0 bytes, and `bytes` may be
// null when `length` is 0). Whatever the bytes hold, the result is a valid
// level: cells are masked to kinds 0..7, the guard list ends at the first
// pair outside the map, the player is limited to the map, a level without
// guards gets one at (0, 0), and a lone guard on the player's cell steps
// aside. Spare guard slots are 0.
LevelRecord LevelFromFileBytes(const uint8_t* bytes, size_t length);

// Writes the level's 408 bytes to `path` (bytes of the name), creating
// the file or replacing it safely (rom/file_replace.h).
ReplaceResult WriteLevelFile(const std::string& path, const LevelRecord& level);
// The same for a name given as text; true only when the file was written.
bool WriteLevelFile(const wxString& path, const LevelRecord& level);

// Reads at most 408 bytes of the regular file `path` (a shorter file
// counts as padded with 0 bytes; anything after byte 408 is never read) and
// turns them into `level`. False, with `level` untouched and the system's
// reason in `error`, when the file cannot be opened or reading it fails;
// a pipe or device is refused (kNotRegularFile), as it could block.
bool ReadLevelFile(const std::string& path, LevelRecord& level, int& error);
bool ReadLevelFile(const wxString& path, LevelRecord& level);

#endif
