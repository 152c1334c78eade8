#include "rom/level_file.h"

#include <cstring>


void LevelToFileBytes(const LevelRecord& level, uint8_t bytes[kLevelFileBytes])
{
    std::memcpy(bytes, level.cells, kMapCells);
    for (int slot = 0; slot < kMaxGuards; ++slot) {
        const bool used = slot < level.guardCount;
        bytes[kLevelFileGuardsAt + 2 * slot] = used ? level.guardX[slot] : kLevelFileNoGuard;
        bytes[kLevelFileGuardsAt + 2 * slot + 1] = used ? level.guardY[slot] : kLevelFileNoGuard;
    }
    bytes[kLevelFilePlayerAt] = level.playerX;
    bytes[kLevelFilePlayerAt + 1] = level.playerY;
}

LevelRecord LevelFromFileBytes(const uint8_t* bytes, size_t length)
{
    uint8_t padded[kLevelFileBytes] = {};
    if (length > 0)
        std::memcpy(padded, bytes, length < kLevelFileBytes ? length : kLevelFileBytes);

    LevelRecord level = {};
    for (int i = 0; i < kMapCells; ++i)
        level.cells[i] = padded[i] & (kTileKinds - 1);

    // The guard list is the leading run of pairs that lie on the map.
    int count = 0;
    while (count < kMaxGuards) {
        const uint8_t x = padded[kLevelFileGuardsAt + 2 * count];
        const uint8_t y = padded[kLevelFileGuardsAt + 2 * count + 1];
        if (x >= kMapColumns || y >= kMapRows)
            break;
        level.guardX[count] = x;
        level.guardY[count] = y;
        ++count;
    }

    const uint8_t playerX = padded[kLevelFilePlayerAt];
    const uint8_t playerY = padded[kLevelFilePlayerAt + 1];
    level.playerX = playerX < kMapColumns ? playerX : kMapColumns - 1;
    level.playerY = playerY < kMapRows ? playerY : kMapRows - 1;

    // A level always has a guard; a lone guard may not share the player's
    // cell, so it moves one column left (right from the first column).
    if (count == 0) {
        level.guardX[0] = 0;
        level.guardY[0] = 0;
        count = 1;
    }
    if (count == 1 && level.guardX[0] == level.playerX && level.guardY[0] == level.playerY)
        level.guardX[0] = level.guardX[0] == 0 ? 1 : level.guardX[0] - 1;

    level.guardCount = static_cast<uint8_t>(count);
    return level;
}

ReplaceResult WriteLevelFile(const std::string& path, const LevelRecord& level)
{
    uint8_t bytes[kLevelFileBytes];
    LevelToFileBytes(level, bytes);
    NewContents contents;
    contents.data = bytes;
    contents.size = kLevelFileBytes;
    return WriteFileOfKind(FileKind::ExportedLevel, path, contents);
}

bool WriteLevelFile(const wxString& path, const LevelRecord& level)
{
    return WriteLevelFile(PathBytes(path), level).outcome == ReplaceOutcome::Written;
}

bool ReadLevelFile(const std::string& path, LevelRecord& level, int& error)
{
    RomHandle file;
    if (!file.Open(path, error))
        return false;
    // Stop at 408 bytes or at the end of the file; a failed read is no end.
    uint8_t bytes[kLevelFileBytes];
    size_t filled = 0;
    if (!file.ReadAt(0, bytes, kLevelFileBytes, filled, error))
        return false;
    level = LevelFromFileBytes(bytes, filled);
    return true;
}

bool ReadLevelFile(const wxString& path, LevelRecord& level)
{
    int error = 0;
    return ReadLevelFile(PathBytes(path), level, error);
}
