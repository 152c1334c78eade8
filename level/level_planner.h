#ifndef PITMAZE_LEVEL_LEVEL_PLANNER_H
#define PITMAZE_LEVEL_LEVEL_PLANNER_H

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_set.h"
#include "level/placement.h"

// The planner: small edits of tile cells that let the encoder store a row
// more cheaply. For each row it tries the fewest changes that leave fewer
// kinds (so that the two- or four-kind form applies, or one run), fewer
// runs, or more cells of kind 0 (the sparse form), and measures each try
// with the encoder itself (CountRowBits, CountLevelBits): the figures are
// counted, never estimated. Only cells that no guard or player stands on
// change, and only to tile kinds; guards and the player never move.

// One cell set to a tile kind.
struct CellChange {
    uint8_t x;     // column 0..27
    uint8_t y;     // row 0..13
    uint8_t kind;  // tile kind 0..7
};

// Changes in one row of one level, and the bits they save.
struct Suggestion {
    int level = 0;                    // 0..49
    int row = 0;                      // 0..13, the row of every change
    int32_t bits = 0;                 // the level's bits before less its bits after
    std::vector<CellChange> changes;  // in column order, each a different kind
};

// Whether `a` comes before `b` in a list, best first: more bits saved per
// changed cell, then more bits saved, then the lower level and row.
bool IsBetterSuggestion(const Suggestion& a, const Suggestion& b);

// For each row of level `level` (0..49), or of every level when it is -1,
// that can be stored more cheaply: the row's best suggestion, measured
// alone against `levels`. Best first; empty when no row can be improved.
// The rows are apart, so the suggestions may be applied together, and then
// save the sum of their bits.
std::vector<Suggestion> PlanSuggestions(const LevelSet& levels, int level = -1);

// Suggestions to apply in their order, each measured on the levels as the
// ones before it leave them, so that together they save exactly `saved`,
// the sum of their bits.
struct Plan {
    std::vector<Suggestion> steps;
    int32_t saved = 0;
};

// A plan that saves at least `needBits` on level `level` (0..49), or on the
// whole pack when it is -1, changing few cells: each step is the best
// suggestion left, except that a suggestion reaching the need with fewer
// cells than the best would take is preferred. When no plan reaches the
// need, the plan holds all the steps found (saved < needBits). A need of 0
// or less gives an empty plan.
Plan PlanUntil(const LevelSet& levels, int32_t needBits, int level = -1);

// The suggestion as placements of its tile kinds on its cells.
PlacementList SuggestionPlacements(const Suggestion& suggestion);

// Applies the suggestion to its level through the placement rules
// (ApplyPlacements).
void ApplySuggestion(LevelSet& levels, const Suggestion& suggestion);

// The suggestion as one line, without the line end, the level numbered
// 1..50 and the cells as COLUMN,ROW from 0:
// "Level 12: save 41 bits by setting 4,5 to 1; 9,5 to 1; 17,5 to 0".
std::string SuggestionText(const Suggestion& suggestion);

#endif
