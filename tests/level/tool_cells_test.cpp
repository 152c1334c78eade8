// The cells that the editing tools cover, and a placement list applied
// with the brush's rules.

#include "level/placement.h"
#include "level/tool_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/support/level_fixtures.h"

namespace {

typedef std::vector<CellPoint> Cells;

TEST(LineCellsTest, RunsFromThePressCellToTheReleaseCellWithoutGaps)
{
    EXPECT_EQ(LineCells(0, 0, 3, 1), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(LineCells(4, 4, 4, 4), (Cells{{4, 4}}));
    EXPECT_EQ(LineCells(2, 5, 2, 2), (Cells{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));

    struct Case {
        int x0, y0, x1, y1;
    };
    const Case cases[] = {{0, 0, 27, 13}, {27, 13, 0, 0}, {27, 0, 0, 13}, {3, 10, 5, -4},
                          {-15, 2, 30, 3}, {9, 9, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        const Cells cells = LineCells(c.x0, c.y0, c.x1, c.y1);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), (CellPoint{c.x0, c.y0}));
        EXPECT_EQ(cells.back(), (CellPoint{c.x1, c.y1}));
        // One cell per step along the longer axis, each next to the last.
        EXPECT_EQ(cells.size(),
                  size_t(std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)) + 1));
        for (size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
            EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
            EXPECT_FALSE(cells[i] == cells[i - 1]);
        }
    }
}

TEST(RectangleCellsTest, OutlineOrEveryCellInReadingOrder)
{
    // Corners given in any order give the same cells.
    const Cells outline = {{1, 2}, {2, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(RectangleCells(1, 2, 3, 4, false), outline);
    EXPECT_EQ(RectangleCells(3, 4, 1, 2, false), outline);
    EXPECT_EQ(RectangleCells(3, 2, 1, 4, false), outline);
    const Cells filled = {{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3},
                          {3, 3}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(RectangleCells(3, 4, 1, 2, true), filled);
    // One row, one column, one cell.
    EXPECT_EQ(RectangleCells(5, 1, 2, 1, false), (Cells{{2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    EXPECT_EQ(RectangleCells(0, 1, 0, 3, false), (Cells{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(RectangleCells(7, 7, 7, 7, true), (Cells{{7, 7}}));
    EXPECT_EQ(RectangleCells(0, 0, 27, 13, true).size(), size_t(kMapCells));
    EXPECT_EQ(RectangleCells(0, 0, 27, 13, false).size(), size_t(2 * 28 + 2 * 12));
}

// Level 1 of empty levels with a wall of kind 1 in column 5 whose gap at
// row 3 holds a guard (on a stored 0), a second guard at (10, 10) and the
// player at (27, 13).
LevelSet WalledLevels()
{
    LevelSet levels = EmptyLevels();
    LevelRecord& level = levels.levels[0];
    for (int y = 0; y < kMapRows; ++y)
        level.Cell(5, y) = y == 3 ? 0 : 1;
    level.guardCount = 2;
    level.guardX[0] = 5;
    level.guardY[0] = 3;
    level.guardX[1] = 10;
    level.guardY[1] = 10;
    level.playerX = 27;
    level.playerY = 13;
    return levels;
}

TEST(FillRegionTest, SpritesBoundTheAreaAndCannotBeFilled)
{
    const LevelSet levels = WalledLevels();
    // Left of the wall: the guard in the gap shows a guard, not its 0.
    const Cells left = FillRegion(levels, 0, 2, 7);
    EXPECT_EQ(left, RectangleCells(0, 0, 4, 13, true));
    // Right of it: everything but the guard and the player.
    const Cells right = FillRegion(levels, 0, 20, 1);
    EXPECT_EQ(right.size(), size_t(22 * 14 - 2));
    EXPECT_TRUE(std::is_sorted(right.begin(), right.end(), [](CellPoint a, CellPoint b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    }));
    EXPECT_EQ(std::count(right.begin(), right.end(), CellPoint{10, 10}), 0);
    EXPECT_EQ(std::count(right.begin(), right.end(), CellPoint{27, 13}), 0);
    // The wall itself, 4-connected only: rows 0-2 and 4-13 are two areas.
    EXPECT_EQ(FillRegion(levels, 0, 5, 0), RectangleCells(5, 0, 5, 2, true));
    EXPECT_EQ(FillRegion(levels, 0, 5, 13), RectangleCells(5, 4, 5, 13, true));
    // A guard's or the player's cell: nothing.
    EXPECT_TRUE(FillRegion(levels, 0, 5, 3).empty());
    EXPECT_TRUE(FillRegion(levels, 0, 27, 13).empty());
}

// The rules of the brush hold for every tool: the table of what a list of
// placements does to the guards and the player.
TEST(ApplyPlacementsTest, GuardsAndPlayerFollowTheBrushRules)
{
    struct Case {
        const char* name;
        PlacementList placements;
        int guards;           // guardCount after
        int playerX, playerY;
        int removed, replaced;
    };
    const Case cases[] = {
        {"a line over one of two guards removes it",
         PlacementsOf(LineCells(8, 10, 12, 10), 2), 1, 27, 13, 1, 0},
        {"a rectangle over one of two guards removes it",
         PlacementsOf(RectangleCells(4, 2, 6, 4, true), 3), 1, 27, 13, 1, 0},
        {"a rectangle over the player keeps it",
         PlacementsOf(RectangleCells(25, 11, 27, 13, false), 4), 2, 27, 13, 0, 0},
        {"a pasted guard and player", {{1, 1, kGuardCode}, {2, 1, kPlayerCode}}, 3, 2, 1, 0, 0},
        {"the player on a guard of several removes it", {{10, 10, kPlayerCode}}, 1, 10, 10, 1, 0},
        {"outside the map nothing", {{-1, 0, 3}, {28, 0, 3}, {0, 14, 3}}, 2, 27, 13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSet levels = WalledLevels();
        const PlacementOutcome outcome = ApplyPlacements(levels, 0, c.placements);
        const LevelRecord& level = levels.levels[0];
        EXPECT_EQ(level.guardCount, c.guards);
        EXPECT_EQ(level.playerX, c.playerX);
        EXPECT_EQ(level.playerY, c.playerY);
        EXPECT_EQ(outcome.guardsRemoved, c.removed);
        EXPECT_EQ(outcome.guardsReplaced, c.replaced);
        // And the same list placed by hand, one PlaceKind after another.
        LevelSet byHand = WalledLevels();
        for (const Placement& p : c.placements) {
            if (p.x < 0 || p.x >= kMapColumns || p.y < 0 || p.y >= kMapRows)
                continue;
            int ox = -1;
            int oy = -1;
            byHand.PlaceKind(0, p.x, p.y, p.kind, ox, oy);
        }
        EXPECT_TRUE(SameVisibleLevels(levels, byHand));
        EXPECT_EQ(outcome.changed, !SameVisibleLevels(levels, WalledLevels()));
    }

    // The only guard under a rectangle: it stays, the tile goes under it.
    LevelSet levels = WalledLevels();
    ApplyPlacements(levels, 0, PlacementsOf(LineCells(10, 10, 10, 10), 0));
    const PlacementOutcome outcome =
        ApplyPlacements(levels, 0, PlacementsOf(RectangleCells(4, 2, 6, 4, true), 6));
    EXPECT_EQ(outcome.guardsRemoved, 0);
    EXPECT_EQ(levels.CellCodeAt(0, 5, 3), kGuardCode);
    EXPECT_EQ(levels.levels[0].Cell(5, 3), 6);

    // A seventh and an eighth guard: the eighth replaces the seventh.
    for (int g = 2; g < 6; ++g)
        ApplyPlacements(levels, 0, {{g, 0, kGuardCode}});
    ASSERT_EQ(levels.levels[0].guardCount, 5);
    const PlacementOutcome crowd =
        ApplyPlacements(levels, 0, {{20, 0, kGuardCode}, {21, 0, kGuardCode}, {22, 0, kGuardCode}});
    EXPECT_EQ(levels.levels[0].guardCount, 7);
    EXPECT_EQ(crowd.guardsReplaced, 1);
    EXPECT_EQ(levels.CellCodeAt(0, 21, 0), 0);
    EXPECT_EQ(levels.CellCodeAt(0, 22, 0), kGuardCode);

    // Nothing that changes the level is no change.
    EXPECT_FALSE(ApplyPlacements(levels, 0, {{22, 0, kGuardCode}, {0, 0, 0}}).changed);
}

}  // namespace
