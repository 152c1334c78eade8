// Any bytes import as a valid level, exactly as the file layout says, and
// an imported level survives export and import unchanged. Any valid level
// survives export and import as well, except that a lone guard on the
// player's cell steps aside.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "fuzz/level_invariants.h"
#include "rom/level_file.h"

namespace {

bool SameLevel(const LevelRecord& a, const LevelRecord& b)
{
    if (a.guardCount != b.guardCount || a.playerX != b.playerX || a.playerY != b.playerY)
        return false;
    for (int g = 0; g < a.guardCount; ++g) {
        if (a.guardX[g] != b.guardX[g] || a.guardY[g] != b.guardY[g])
            return false;
    }
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

// The import read straight off the file layout.
void CheckImport(const uint8_t (&bytes)[kLevelFileBytes], const LevelRecord& level)
{
    CheckLevelInvariants(level);
    for (int g = level.guardCount; g < kMaxGuards; ++g)
        FUZZ_CHECK(level.guardX[g] == 0 && level.guardY[g] == 0);
    for (int i = 0; i < kMapCells; ++i)
        FUZZ_CHECK(level.cells[i] == (bytes[i] & 7));
    FUZZ_CHECK(level.playerX == std::min<int>(bytes[kLevelFilePlayerAt], kMapColumns - 1));
    FUZZ_CHECK(level.playerY == std::min<int>(bytes[kLevelFilePlayerAt + 1], kMapRows - 1));

    int pairs = 0;
    while (pairs < kMaxGuards && bytes[kLevelFileGuardsAt + 2 * pairs] < kMapColumns
           && bytes[kLevelFileGuardsAt + 2 * pairs + 1] < kMapRows)
        ++pairs;
    FUZZ_CHECK(level.guardCount == std::max(pairs, 1));

    const bool moved = level.guardCount == 1
        && (pairs == 0 ? 0 : bytes[kLevelFileGuardsAt]) == level.playerX
        && (pairs == 0 ? 0 : bytes[kLevelFileGuardsAt + 1]) == level.playerY;
    for (int g = 0; g < level.guardCount; ++g) {
        const int x = pairs == 0 ? 0 : bytes[kLevelFileGuardsAt + 2 * g];
        const int y = pairs == 0 ? 0 : bytes[kLevelFileGuardsAt + 2 * g + 1];
        FUZZ_CHECK(level.guardY[g] == y);
        if (moved)
            FUZZ_CHECK(level.guardX[g] == (x == 0 ? 1 : x - 1));
        else
            FUZZ_CHECK(level.guardX[g] == x);
    }
    // A lone guard never shares the player's cell after an import.
    if (level.guardCount == 1)
        FUZZ_CHECK(level.guardX[0] != level.playerX || level.guardY[0] != level.playerY);
}

void CheckExport(const LevelRecord& level, const uint8_t (&bytes)[kLevelFileBytes])
{
    FUZZ_CHECK(std::memcmp(bytes, level.cells, kMapCells) == 0);
    for (int g = 0; g < kMaxGuards; ++g) {
        const uint8_t x = bytes[kLevelFileGuardsAt + 2 * g];
        const uint8_t y = bytes[kLevelFileGuardsAt + 2 * g + 1];
        if (g < level.guardCount)
            FUZZ_CHECK(x == level.guardX[g] && y == level.guardY[g]);
        else
            FUZZ_CHECK(x == kLevelFileNoGuard && y == kLevelFileNoGuard);
    }
    FUZZ_CHECK(bytes[kLevelFilePlayerAt] == level.playerX);
    FUZZ_CHECK(bytes[kLevelFilePlayerAt + 1] == level.playerY);
}

// A valid level made from the same bytes read another way: any guard
// count, guards anywhere on the map (also on each other or the player),
// and spare slots holding leftovers.
LevelRecord ValidLevelFrom(const uint8_t (&bytes)[kLevelFileBytes])
{
    LevelRecord level;
    for (int i = 0; i < kMapCells; ++i)
        level.cells[i] = bytes[i] % kTileKinds;
    level.guardCount = static_cast<uint8_t>(1 + bytes[kLevelFileGuardsAt] % kMaxGuards);
    for (int g = 0; g < kMaxGuards; ++g) {
        level.guardX[g] = bytes[kLevelFileGuardsAt + 1 + g] % kMapColumns;
        level.guardY[g] = bytes[kLevelFileGuardsAt + 8 + g] % kMapRows;
    }
    level.playerX = bytes[kLevelFilePlayerAt] % kMapColumns;
    level.playerY = bytes[kLevelFilePlayerAt + 1] % kMapRows;
    return level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t padded[kLevelFileBytes] = {};
    if (size > 0)
        std::memcpy(padded, data, std::min<size_t>(size, kLevelFileBytes));

    const LevelRecord imported = LevelFromFileBytes(data, size);
    CheckImport(padded, imported);
    // Whatever follows byte 408 is never looked at.
    const LevelRecord importedPadded = LevelFromFileBytes(padded, kLevelFileBytes);
    FUZZ_CHECK(std::memcmp(&importedPadded, &imported, sizeof imported) == 0);

    // An imported level exports and imports back exactly.
    uint8_t exported[kLevelFileBytes];
    LevelToFileBytes(imported, exported);
    CheckExport(imported, exported);
    const LevelRecord reimported = LevelFromFileBytes(exported, kLevelFileBytes);
    FUZZ_CHECK(std::memcmp(&reimported, &imported, sizeof imported) == 0);

    // So does any valid level, unless its lone guard stands on the player.
    const LevelRecord level = ValidLevelFrom(padded);
    LevelToFileBytes(level, exported);
    CheckExport(level, exported);
    const LevelRecord back = LevelFromFileBytes(exported, kLevelFileBytes);
    CheckImport(exported, back);
    const bool loneGuardOnPlayer = level.guardCount == 1 && level.guardX[0] == level.playerX
        && level.guardY[0] == level.playerY;
    if (!loneGuardOnPlayer) {
        FUZZ_CHECK(SameLevel(level, back));
    } else {
        LevelRecord stepped = level;
        stepped.guardX[0] = level.guardX[0] == 0 ? 1 : level.guardX[0] - 1;
        FUZZ_CHECK(SameLevel(stepped, back));
    }
    return 0;
}
