#ifndef PITMAZE_LEVEL_PLACEMENT_H
#define PITMAZE_LEVEL_PLACEMENT_H

#include <vector>

#include "level/level_set.h"
#include "level/tool_cells.h"

// What an editing tool does to a level: kinds placed on cells, one after
// another, each exactly as the brush places it (LevelSet::PlaceKind).
struct Placement {
    int x;
    int y;
    int kind;  // CellCode 0..9
};

typedef std::vector<Placement> PlacementList;

// `kind` on each of `cells`, in their order.
PlacementList PlacementsOf(const std::vector<CellPoint>& cells, int kind);

// What applying a list did to the level's guards.
struct PlacementOutcome {
    bool changed = false;    // the level differs from before
    int guardsRemoved = 0;   // guards that a tile or the player took away
    int guardsReplaced = 0;  // seventh guards that an eighth replaced
};

// Applies `placements` to `level` with PlaceKind in their order. Cells
// outside the map are skipped (callers usually drop them first).
PlacementOutcome ApplyPlacements(LevelSet& levels, int level, const PlacementList& placements);

#endif
