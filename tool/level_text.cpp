/*
 * Builds a level's text from top to bottom, taking the grid from CellCodeAt but the guard and
 * player positions straight from the record.
 */
#include "tool/level_text.h"

namespace {

char CellCharacter(CellCode code)
{
    // Sprite codes are tested before the digit is formed, which suits only tile codes 0 to 7: code
    // 3 gives '3'.
    if (code == kGuardCode)
        return 'G';
    if (code == kPlayerCode)
        return 'P';
    return char('0' + code);
}

std::string Position(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

std::string LevelText(const LevelSet& levels, int index)
{
    const LevelRecord& level = levels.levels[index];
    std::string text = "Level " + std::to_string(index + 1) + "\n";
    for (int y = 0; y < kMapRows; ++y) {
        for (int x = 0; x < kMapColumns; ++x)
            text += CellCharacter(levels.CellCodeAt(index, x, y));
        text += '\n';
    }
    text += "Guards:";
    // With no guards the line is just "Guards:".
    for (int g = 0; g < level.guardCount; ++g)
        text += " " + Position(level.guardX[g], level.guardY[g]);
    text += "\nPlayer: " + Position(level.playerX, level.playerY) + "\n";
    return text;
}
