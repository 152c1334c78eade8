/*
 * Compares one level in two level sets through the texts made of its cells, guards and player.
 * LevelDifference lists changed cells row by row, then guards and player, and counts the kind
 * stored under a sprite. SameShownLevel compares cell codes instead, so it can call two levels the
 * same for which LevelDifference still returns lines.
 */
#include "pack/level_diff.h"

namespace {

// A cell as the level text writes it: the kind, or G/P and the kind under.
std::string CellText(const LevelSet& levels, int index, int x, int y)
{
    // The code only picks the prefix; the number is read from the stored cell. A guard placed on a
    // cell of kind 2 turns "2" into "G:2".
    const CellCode code = levels.CellCodeAt(index, x, y);
    std::string under = std::to_string(levels.levels[index].Cell(x, y));
    if (code == kGuardCode)
        return "G:" + under;
    if (code == kPlayerCode)
        return "P:" + under;
    return under;
}

std::string GuardList(const LevelRecord& level)
{
    // Only the first guardCount slots are read, so values left in spare slots make no difference.
    std::string text;
    for (int g = 0; g < level.guardCount; ++g)
        text += (g > 0 ? " " : "") + std::to_string(level.guardX[g]) + ","
            + std::to_string(level.guardY[g]);
    return text;
}

std::string PlayerText(const LevelRecord& level)
{
    return std::to_string(level.playerX) + "," + std::to_string(level.playerY);
}

}  // namespace

std::string LevelDifference(const LevelSet& before, const LevelSet& after, int index)
{
    std::string text;
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x) {
            const std::string was = CellText(before, index, x, y);
            const std::string now = CellText(after, index, x, y);
            if (was == now)
                continue;
            text += "cell " + std::to_string(x) + "," + std::to_string(y) + ": ";
            text += was;
            text += " -> ";
            text += now;
            text += "\n";
        }
    }
    const LevelRecord& a = before.levels[index];
    const LevelRecord& b = after.levels[index];
    if (GuardList(a) != GuardList(b))
        text += "guards: " + GuardList(a) + " -> " + GuardList(b) + "\n";
    if (PlayerText(a) != PlayerText(b))
        text += "player: " + PlayerText(a) + " -> " + PlayerText(b) + "\n";
    return text;
}

bool SameShownLevel(const LevelSet& a, const LevelSet& b, int index)
{
    const LevelRecord& x = a.levels[index];
    const LevelRecord& y = b.levels[index];
    // The lists are compared as well as the cells, because a change of slot order need not show in
    // a cell code.
    if (GuardList(x) != GuardList(y) || PlayerText(x) != PlayerText(y))
        return false;
    for (int row = 0; row < kMapRows; ++row) {
        for (int column = 0; column < kMapColumns; ++column) {
            if (a.CellCodeAt(index, column, row) != b.CellCodeAt(index, column, row))
                return false;
        }
    }
    return true;
}
