/*
 * Checks how LevelSet places, removes and looks up guards and the player, and how it fills the
 * tiles stored under them. The tests write sprites straight into the record of level index 0, call
 * the set, then read back the record or the code a cell shows. Tiles are stored apart from
 * sprites, so a cell keeps its kind while CellCodeAt reports the guard or player standing on it.
 * Guards occupy slots 0 to guardCount - 1, and slot order matters: removal moves the last guard
 * into the gap, and filling visits guards slot by slot.
 */
#include "level/level_set.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// A pair lets one EXPECT_EQ compare both coordinates and print them on failure.
typedef std::pair<int, int> Cell;

class LevelSetTest : public ::testing::Test {
protected:
    void SetUp() override { m_set.Clear(); }

    LevelRecord& Level() { return m_set.levels[0]; }

    // Fills slots from 0 in list order and leaves the tiles alone. Slots past the new count keep
    // their old coordinates, and nothing checks the length, so pass at most kMaxGuards cells.
    void SetGuards(std::initializer_list<Cell> guards)
    {
        LevelRecord& rec = Level();
        rec.guardCount = 0;
        for (const Cell& g : guards) {
            rec.guardX[rec.guardCount] = static_cast<uint8_t>(g.first);
            rec.guardY[rec.guardCount] = static_cast<uint8_t>(g.second);
            ++rec.guardCount;
        }
    }

    void SetPlayer(int x, int y)
    {
        Level().playerX = static_cast<uint8_t>(x);
        Level().playerY = static_cast<uint8_t>(y);
    }

    // Reads the slot whatever guardCount is, so a test must check the count too before taking the
    // result for a live guard.
    Cell Guard(int slot) { return Cell(Level().guardX[slot], Level().guardY[slot]); }
    Cell Player() { return Cell(Level().playerX, Level().playerY); }

    LevelSet m_set;
};

TEST_F(LevelSetTest, PlayerOnTheOnlyGuardSwapsCells)
{
    SetGuards({{5, 5}});
    SetPlayer(2, 3);
    // PlaceKind writes these only when it has a cell to report, so -1, which is no map cell, shows
    // that nothing was reported.
    int outX = -1, outY = -1;
    m_set.PlaceKind(0, 5, 5, kPlayerCode, outX, outY);
    EXPECT_EQ(Cell(outX, outY), Cell(2, 3));
    EXPECT_EQ(Player(), Cell(5, 5));
    EXPECT_EQ(Level().guardCount, 1);
    EXPECT_EQ(Guard(0), Cell(2, 3));
    EXPECT_EQ(m_set.CellCodeAt(0, 2, 3), kGuardCode);
    EXPECT_EQ(m_set.CellCodeAt(0, 5, 5), kPlayerCode);
}

TEST_F(LevelSetTest, PlayerOnOneOfSeveralGuardsRemovesIt)
{
    SetGuards({{1, 1}, {5, 5}, {7, 7}});
    SetPlayer(2, 3);
    // With several guards there is no swap: the player's old cell is left bare and must show this
    // 4, not a guard.
    Level().Cell(2, 3) = 4;
    int outX = -1, outY = -1;
    m_set.PlaceKind(0, 5, 5, kPlayerCode, outX, outY);
    EXPECT_EQ(Cell(outX, outY), Cell(2, 3));
    EXPECT_EQ(Player(), Cell(5, 5));
    ASSERT_EQ(Level().guardCount, 2);
    EXPECT_EQ(Guard(0), Cell(1, 1));
    EXPECT_EQ(Guard(1), Cell(7, 7));  // the last guard took the hole
    EXPECT_EQ(m_set.CellCodeAt(0, 2, 3), 4);
}

TEST_F(LevelSetTest, EighthGuardReplacesTheSeventh)
{
    SetGuards({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    SetPlayer(20, 10);
    // Kind 3 lies under the guard in slot 6, the last one, and shows once that slot moves to (10,
    // 10).
    Level().Cell(6, 0) = 3;
    int outX = -1, outY = -1;
    m_set.PlaceKind(0, 10, 10, kGuardCode, outX, outY);
    EXPECT_EQ(Cell(outX, outY), Cell(6, 0));
    EXPECT_EQ(Level().guardCount, kMaxGuards);
    EXPECT_EQ(Guard(5), Cell(5, 0));
    EXPECT_EQ(Guard(6), Cell(10, 10));
    EXPECT_EQ(m_set.CellCodeAt(0, 6, 0), 3);
    EXPECT_EQ(m_set.CellCodeAt(0, 10, 10), kGuardCode);

    // Below seven guards a new one is appended and nothing is reported.
    SetGuards({{0, 0}});
    // Reset, because both still hold the (6, 0) reported above.
    outX = outY = -1;
    m_set.PlaceKind(0, 9, 4, kGuardCode, outX, outY);
    EXPECT_EQ(Cell(outX, outY), Cell(-1, -1));
    ASSERT_EQ(Level().guardCount, 2);
    EXPECT_EQ(Guard(1), Cell(9, 4));
}

TEST_F(LevelSetTest, GuardOnGuardOrPlayerAndUnknownKindsAreIgnored)
{
    const struct {
        int x, y, kind;
    } cases[] = {
        {5, 5, kGuardCode},  // on a guard
        {2, 3, kGuardCode},  // on the player
        {8, 8, -1},
        {8, 8, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " kind " << c.kind);
        SetGuards({{5, 5}});
        SetPlayer(2, 3);
        const LevelRecord before = Level();
        int outX = -1, outY = -1;
        m_set.PlaceKind(0, c.x, c.y, c.kind, outX, outY);
        EXPECT_EQ(Cell(outX, outY), Cell(-1, -1));
        EXPECT_EQ(Level().guardCount, before.guardCount);
        EXPECT_EQ(Guard(0), Cell(5, 5));
        EXPECT_EQ(Player(), Cell(2, 3));
        // The last two cases aim at (8, 8), so a stored 0 there shows that the unknown kind was
        // not written as a tile.
        EXPECT_EQ(Level().Cell(8, 8), 0);
    }
}

TEST_F(LevelSetTest, TileOnTheOnlyGuardGoesUnderIt)
{
    SetGuards({{5, 5}});
    SetPlayer(2, 3);
    int outX = -1, outY = -1;
    m_set.PlaceKind(0, 5, 5, 6, outX, outY);
    EXPECT_EQ(Cell(outX, outY), Cell(-1, -1));
    EXPECT_EQ(Level().guardCount, 1);
    EXPECT_EQ(m_set.CellCodeAt(0, 5, 5), kGuardCode);

    // Once another guard exists the first can go, and the tile shows.
    m_set.PlaceKind(0, 9, 9, kGuardCode, outX, outY);
    // False here means the guard went; true is returned when the level's only guard is kept.
    EXPECT_FALSE(m_set.RemoveGuard(0, 0));
    EXPECT_EQ(m_set.CellCodeAt(0, 5, 5), 6);
}

TEST_F(LevelSetTest, TileOnThePlayerGoesUnderIt)
{
    SetGuards({{5, 5}});
    SetPlayer(2, 3);
    int outX = -1, outY = -1;
    m_set.PlaceKind(0, 2, 3, 7, outX, outY);
    EXPECT_EQ(Cell(outX, outY), Cell(-1, -1));
    EXPECT_EQ(Player(), Cell(2, 3));
    EXPECT_EQ(m_set.CellCodeAt(0, 2, 3), kPlayerCode);
    EXPECT_EQ(Level().Cell(2, 3), 7);
}

TEST_F(LevelSetTest, TileOnSharedGuardCellRemovesOnlyTheLowestSlot)
{
    // Two guards share (4, 4). One goes and the other ends up in slot 0, so the cell still shows a
    // guard while the new tile 2 lies beneath it.
    SetGuards({{4, 4}, {1, 1}, {4, 4}});
    SetPlayer(2, 3);
    int outX = -1, outY = -1;
    m_set.PlaceKind(0, 4, 4, 2, outX, outY);
    ASSERT_EQ(Level().guardCount, 2);
    EXPECT_EQ(Guard(0), Cell(4, 4));
    EXPECT_EQ(Guard(1), Cell(1, 1));
    EXPECT_EQ(m_set.CellCodeAt(0, 4, 4), kGuardCode);
    EXPECT_EQ(Level().Cell(4, 4), 2);
}

TEST_F(LevelSetTest, PlayerIsReportedBeforeAGuardOnTheSameCell)
{
    SetGuards({{1, 1}, {2, 3}});
    SetPlayer(2, 3);
    Level().Cell(1, 1) = 5;
    Level().Cell(0, 0) = 6;
    EXPECT_EQ(m_set.CellCodeAt(0, 2, 3), kPlayerCode);
    EXPECT_EQ(m_set.CellCodeAt(0, 1, 1), kGuardCode);
    EXPECT_EQ(m_set.CellCodeAt(0, 0, 0), 6);

    // Spare slots do not count as guards.
    SetGuards({{1, 1}});
    // Slot 1 is beyond guardCount 1. If the lookup read it, (0, 0) would show a guard instead of
    // its tile 6.
    Level().guardX[1] = 0;
    Level().guardY[1] = 0;
    EXPECT_EQ(m_set.CellCodeAt(0, 0, 0), 6);
}

TEST_F(LevelSetTest, RemoveGuardMovesTheLastIntoTheHole)
{
    SetGuards({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // An index outside the live slots changes nothing and also returns false, so false alone does
    // not prove a removal.
    EXPECT_FALSE(m_set.RemoveGuard(0, -1));
    EXPECT_FALSE(m_set.RemoveGuard(0, 4));
    EXPECT_EQ(Level().guardCount, 4);

    // Slot 3 moves into slot 1 and slot 2 stays put, so guard order is not kept and a remembered
    // slot number may name another guard afterwards.
    EXPECT_FALSE(m_set.RemoveGuard(0, 1));
    ASSERT_EQ(Level().guardCount, 3);
    EXPECT_EQ(Guard(0), Cell(1, 0));
    EXPECT_EQ(Guard(1), Cell(4, 0));
    EXPECT_EQ(Guard(2), Cell(3, 0));

    SetGuards({{1, 0}});
    EXPECT_TRUE(m_set.RemoveGuard(0, 0));
    EXPECT_EQ(Level().guardCount, 1);
    EXPECT_EQ(Guard(0), Cell(1, 0));
}

TEST_F(LevelSetTest, FillSpriteCellsCopiesInVisitOrder)
{
    const struct {
        Cell slot0, slot1;
        int expect3, expect4;
    } cases[] = {
        {{4, 2}, {3, 2}, 2, 3},  // 4 copies old 3, then 3 copies 2
        {{3, 2}, {4, 2}, 2, 2},  // 3 copies 2, then 4 copies the new 3
    };
    for (const auto& c : cases) {
        SetGuards({c.slot0, c.slot1});
        // Row 0 keeps the player out of row 2, leaving the two guards as the only sprites to fill
        // there.
        SetPlayer(0, 0);
        for (int x = 0; x < kMapColumns; ++x)
            Level().Cell(x, 2) = static_cast<uint8_t>(x % 8);
        // With true, a sprite's cell takes the kind of its left neighbour. Columns 2, 3 and 4
        // start as 2, 3 and 4, so the result depends on which guard is visited first.
        m_set.FillSpriteCells(0, 2, true);
        EXPECT_EQ(Level().Cell(3, 2), c.expect3);
        EXPECT_EQ(Level().Cell(4, 2), c.expect4);
        EXPECT_EQ(Level().Cell(2, 2), 2);
        EXPECT_EQ(Level().Cell(5, 2), 5);
    }
}

TEST_F(LevelSetTest, FillSpriteCellsAtColumnZeroAndClearing)
{
    SetGuards({{6, 1}});
    // Column 0 has no left neighbour, so the player's cell must copy from the right.
    SetPlayer(0, 1);
    for (int x = 0; x < kMapColumns; ++x)
        Level().Cell(x, 1) = static_cast<uint8_t>(x % 8);
    Level().Cell(0, 2) = 7;  // another row: never touched

    m_set.FillSpriteCells(0, 1, true);
    EXPECT_EQ(Level().Cell(0, 1), 1);  // from column 1
    EXPECT_EQ(Level().Cell(6, 1), 5);

    // With false, the sprite cells are set to 0 instead, and their neighbours at columns 1 and 7
    // keep their kinds.
    m_set.FillSpriteCells(0, 1, false);
    EXPECT_EQ(Level().Cell(0, 1), 0);
    EXPECT_EQ(Level().Cell(6, 1), 0);
    EXPECT_EQ(Level().Cell(1, 1), 1);
    EXPECT_EQ(Level().Cell(7, 1), 7);
    EXPECT_EQ(Level().Cell(0, 2), 7);
}

}  // namespace
