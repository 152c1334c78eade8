/*
 * Turns cells into placements of one kind and plays a list of placements onto one level through
 * LevelSet::PlaceKind, in order, so that a later placement meets what the earlier ones left.
 */
#include "level/placement.h"

#include <cstring>

PlacementList PlacementsOf(const std::vector<CellPoint>& cells, int kind)
{
    PlacementList placements;
    placements.reserve(cells.size());
    for (const CellPoint& cell : cells)
        placements.push_back(Placement{cell.x, cell.y, kind});
    return placements;
}

PlacementOutcome ApplyPlacements(LevelSet& levels, int level, const PlacementList& placements)
{
    PlacementOutcome outcome;
    LevelRecord& record = levels.levels[level];
    const LevelRecord before = record;
    for (const Placement& p : placements) {
        if (p.x < 0 || p.x >= kMapColumns || p.y < 0 || p.y >= kMapRows)
            continue;
        const int guards = record.guardCount;
        int otherX = -1;
        int otherY = -1;
        levels.PlaceKind(level, p.x, p.y, p.kind, otherX, otherY);
        // An eighth guard takes the seventh's place: the count stays 7 and
        // the seventh's cell is reported.
        if (p.kind == kGuardCode && guards == kMaxGuards && otherY >= 0)
            ++outcome.guardsReplaced;
        else if (record.guardCount < guards)
            outcome.guardsRemoved += guards - record.guardCount;
    }
    // The record holds nothing but bytes, so no padding can upset the comparison. Guard slots are
    // compared as well: the same guards in another slot order count as a change.
    outcome.changed = std::memcmp(&before, &record, sizeof before) != 0;
    return outcome;
}
