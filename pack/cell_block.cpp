/*
 * Moves rectangles of cells between a level, clipboard text and a list of placements. A copy goes
 * from CopyCellBlock through FormatCellBlock to text; a paste goes from ParseCellBlock, with a
 * flip in between if wanted, to PastePlacements, which yields placements and changes no level
 * itself. The functions share no state: each builds a new value from its arguments. They all walk
 * cells row by row, the order in which CellBlock stores them, so appending is enough to put each
 * cell in its place.
 */
#include "pack/cell_block.h"

#include <cstring>

#include "pack/level_text.h"

namespace {

char CellCharacter(CellCode code)
{
    // The guard and player codes must be tested before the arithmetic below, which holds only for
    // tile kinds 0 to 7: 3 gives '3'.
    if (code == kGuardCode)
        return 'G';
    if (code == kPlayerCode)
        return 'P';
    return char('0' + code);
}

bool StartsWith(const std::string& text, const char* start)
{
    // A text shorter than `start` compares unequal, so short lines need no length check first.
    return text.compare(0, std::strlen(start), start) == 0;
}

// "Level" followed by a blank and anything: the heading of a level text.
bool IsHeading(const std::string& line)
{
    // The size test keeps line[5] in bounds; a bare "Level" is no heading and is then refused as a
    // row.
    return StartsWith(line, "Level") && line.size() > 5 && (line[5] == ' ' || line[5] == '\t');
}

// The block with its columns (or its rows) in reverse order.
CellBlock Mirrored(const CellBlock& block, bool columns)
{
    // Copied for its width and height; every cell is overwritten below. In a block 4 wide, column
    // 0 takes column 3.
    CellBlock mirrored = block;
    size_t index = 0;
    for (int row = 0; row < block.height; ++row) {
        for (int column = 0; column < block.width; ++column)
            mirrored.cells[index++] = columns ? block.At(block.width - 1 - column, row)
                                              : block.At(column, block.height - 1 - row);
    }
    return mirrored;
}

}  // namespace

CellBlock CopyCellBlock(const LevelSet& levels, int level, int x, int y, int width, int height)
{
    CellBlock block;
    block.width = width;
    block.height = height;
    block.cells.reserve(size_t(width) * size_t(height));
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            block.cells.push_back(levels.CellCodeAt(level, column, row));
    }
    return block;
}

std::string FormatCellBlock(const CellBlock& block)
{
    std::string text;
    text.reserve(size_t(block.width + 1) * size_t(block.height));
    for (int y = 0; y < block.height; ++y) {
        for (int x = 0; x < block.width; ++x)
            text += CellCharacter(block.At(x, y));
        text += '\n';
    }
    return text;
}

bool ParseCellBlock(const std::string& text, CellBlock& block)
{
    // A block is never more than a few levels' text; anything far longer
    // is no block, and is not worth reading through.
    if (text.size() > kLevelTextMostBytes)
        return false;
    // Filled apart from `block`, so that a refusal halfway leaves the caller's block as it was.
    CellBlock read;
    size_t next = 0;
    while (next < text.size()) {
        size_t end = text.find('\n', next);
        if (end == std::string::npos)
            end = text.size();
        size_t last = end;
        while (last > next
               && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r'))
            --last;
        const std::string line = text.substr(next, last - next);
        // Without a final '\n', `end` is the text's size, so this steps past it and the loop
        // stops.
        next = end + 1;
        if (line.empty() || IsHeading(line) || StartsWith(line, "Guards:")
            || StartsWith(line, "Player:"))
            continue;
        // The first row sets the width that the later ones must match; it is at least 1, as empty
        // lines were skipped.
        if (read.height == 0)
            read.width = int(line.size());
        else if (int(line.size()) != read.width)
            return false;
        for (char c : line) {
            if (c >= '0' && c <= '7')
                read.cells.push_back(CellCode(c - '0'));
            else if (c == 'G')
                read.cells.push_back(kGuardCode);
            else if (c == 'P')
                read.cells.push_back(kPlayerCode);
            else
                return false;
        }
        ++read.height;
    }
    if (read.height == 0)
        return false;
    block = read;
    return true;
}

CellBlock FlipLeftRight(const CellBlock& block)
{
    return Mirrored(block, true);
}

CellBlock FlipTopBottom(const CellBlock& block)
{
    return Mirrored(block, false);
}

PlacementList PastePlacements(const CellBlock& block, int x, int y)
{
    PlacementList placements;
    for (int row = 0; row < block.height; ++row) {
        const int mapY = y + row;
        if (mapY < 0 || mapY >= kMapRows)
            continue;
        for (int column = 0; column < block.width; ++column) {
            // With x = -1, column 0 is dropped and column 1 lands on map column 0.
            const int mapX = x + column;
            if (mapX >= 0 && mapX < kMapColumns)
                placements.push_back(Placement{mapX, mapY, block.At(column, row)});
        }
    }
    return placements;
}
