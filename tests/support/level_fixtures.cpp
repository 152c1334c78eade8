/*
 * Builds deterministic level sets by decoding an empty stream and then overwriting cells, guards
 * and player, so fields a fixture does not touch keep their decoded values. The comparison walks
 * two sets level by level and stops at the first visible difference.
 */
#include "tests/support/level_fixtures.h"

#include <cstring>
#include <string>

#include "level/level_codec.h"
#include "tests/support/visible_level.h"

LevelSet EmptyLevels()
{
    LevelSet levels;
    DecodeLevels(levels, nullptr, 0);
    return levels;
}

LevelSet LevelsWithAGuardLeftOfAnEarlierSlot()
{
    LevelSet levels = EmptyLevels();
    LevelRecord& level = levels.levels[0];
    const uint8_t row[kMapColumns] = {1, 1, 1, 2, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                      2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Copies the whole row at once, which relies on the cells of a row being adjacent in memory.
    std::memcpy(&level.Cell(0, 0), row, kMapColumns);
    level.guardCount = 2;
    // Slot 0 stands on the stored 0 at column 4; its left neighbour, the 2 at column 3, lies under
    // slot 1.
    level.guardX[0] = 4;
    level.guardY[0] = 0;
    level.guardX[1] = 3;
    level.guardY[1] = 0;
    level.playerX = 0;
    level.playerY = 13;
    return levels;
}

LevelSet VariedLevels()
{
    LevelSet levels = EmptyLevels();
    for (int l = 0; l < kLevelCount; ++l) {
        LevelRecord& level = levels.levels[l];
        for (int y = 0; y < kMapRows; ++y) {
            for (int x = 0; x < kMapColumns; ++x) {
                // With 14 rows, each level gets each form at least twice.
                const int form = (l + y) % 5;
                const int kind = form == 0 ? 0
                    : form == 1            ? (x / 4) % 2 + 1
                    : form == 2            ? (x == l % 28 ? 3 : 0)
                    : form == 3            ? (x + l) % 4
                                           : (x * 3 + y + l) % 8;
                level.Cell(x, y) = static_cast<uint8_t>(kind);
            }
        }
        level.guardCount = static_cast<uint8_t>(1 + l % kMaxGuards);
        for (int g = 0; g < level.guardCount; ++g) {
            // Steps of 3 columns and 2 rows keep up to seven guards apart: level index 0 has its
            // guard at (5, 0).
            level.guardX[g] = static_cast<uint8_t>((5 + 3 * g + l) % kMapColumns);
            level.guardY[g] = static_cast<uint8_t>((2 * g + l) % kMapRows);
        }
        level.playerX = static_cast<uint8_t>((l * 7) % kMapColumns);
        level.playerY = static_cast<uint8_t>(kMapRows - 1 - l % kMapRows);
    }
    return levels;
}

testing::AssertionResult SameVisibleLevels(const LevelSet& actual, const LevelSet& expected)
{
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string difference = VisibleLevelDifference(actual, expected, level);
        if (!difference.empty())
            return testing::AssertionFailure() << "level " << level + 1 << ": " << difference;
    }
    return testing::AssertionSuccess();
}
