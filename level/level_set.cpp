#include "level/level_set.h"

#include <cstring>

void LevelSet::Clear()
{
    std::memset(levels, 0, sizeof(levels));
}

CellCode LevelSet::CellCodeAt(int level, int x, int y) const
{
    const LevelRecord& rec = levels[level];
    if (rec.playerX == x && rec.playerY == y)
        return kPlayerCode;
    for (int g = 0; g < rec.guardCount; ++g) {
        if (rec.guardX[g] == x && rec.guardY[g] == y)
            return kGuardCode;
    }
    return rec.Cell(x, y);
}

bool LevelSet::RemoveGuard(int level, int index)
{
    LevelRecord& rec = levels[level];
    if (index < 0 || index >= rec.guardCount)
        return false;
    if (rec.guardCount == 1)
        return true;
    // The former last guard fills the hole; its old slot becomes spare.
    --rec.guardCount;
    rec.guardX[index] = rec.guardX[rec.guardCount];
    rec.guardY[index] = rec.guardY[rec.guardCount];
    return false;
}

void LevelSet::PlaceKind(int level, int x, int y, int kind, int& outX, int& outY)
{
    if (kind < 0 || kind > kPlayerCode)
        return;
    LevelRecord& rec = levels[level];

    int guard = -1;  // the lowest guard slot standing on (x, y)
    for (int g = 0; g < rec.guardCount; ++g) {
        if (rec.guardX[g] == x && rec.guardY[g] == y) {
            guard = g;
            break;
        }
    }

    if (kind == kPlayerCode) {
        if (guard >= 0 && RemoveGuard(level, guard)) {
            // The only guard cannot go: it swaps cells with the player.
            rec.guardX[guard] = rec.playerX;
            rec.guardY[guard] = rec.playerY;
        }
        outX = rec.playerX;
        outY = rec.playerY;
        rec.playerX = static_cast<uint8_t>(x);
        rec.playerY = static_cast<uint8_t>(y);
        return;
    }

    if (kind == kGuardCode) {
        if (guard >= 0 || (rec.playerX == x && rec.playerY == y))
            return;
        if (rec.guardCount == kMaxGuards) {
            // An eighth guard replaces the seventh.
            outX = rec.guardX[kMaxGuards - 1];
            outY = rec.guardY[kMaxGuards - 1];
            rec.guardCount = kMaxGuards - 1;
        }
        rec.guardX[rec.guardCount] = static_cast<uint8_t>(x);
        rec.guardY[rec.guardCount] = static_cast<uint8_t>(y);
        ++rec.guardCount;
        return;
    }

    // A tile: it removes a guard standing there unless it is the only one,
    // and otherwise becomes the stored kind under the sprite.
    if (guard >= 0)
        RemoveGuard(level, guard);
    rec.Cell(x, y) = static_cast<uint8_t>(kind);
}

void LevelSet::FillSpriteCells(int level, int row, bool copy)
{
    LevelRecord& rec = levels[level];
    // Visits run in order (guards by slot, then the player) and each copy
    // reads the row as the earlier visits left it.
    auto fill = [&](int column) {
        if (copy) {
            const int source = column == 0 ? 1 : column - 1;
            rec.Cell(column, row) = rec.Cell(source, row);
        } else {
            rec.Cell(column, row) = 0;
        }
    };
    for (int g = 0; g < rec.guardCount; ++g) {
        if (rec.guardY[g] == row)
            fill(rec.guardX[g]);
    }
    if (rec.playerY == row)
        fill(rec.playerX);
}
