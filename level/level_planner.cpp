// The planner looks at one row at a time: a row's bits depend on its own
// cells and the sprites on it alone (CountRowBits), so changes in one row
// never change what another row costs. For each row it makes a handful of
// tries, each the new row as a whole, and keeps those that the encoder
// counts cheaper:
// - sparse: the kind-0 background grows, one cell that is not 0 at a time,
//   those of short runs first;
// - kinds: only the one, two or four most common kinds stay, each other
//   cell taking the kept kind of its neighbour;
// - runs: one run at a time takes the kind of a neighbouring run, the run
//   that removes most changes of kind for its cells first.
// The cells under guards and the player are never part of a try: the
// encoder rewrites them to suit the row, and they stay as they are.

#include "level/level_planner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "level/level_codec.h"

namespace {

// One row of one level as the tries see it.
struct PlannerRow {
    uint8_t cells[kMapColumns];
    bool fixed[kMapColumns];  // a guard or the player stands there
    int32_t bits;             // what the row costs now
};

// A try that the encoder counts cheaper than the row.
struct RowTry {
    uint8_t cells[kMapColumns];
    int changes;
    int32_t saved;
};

// Rank of two tries of rows, best first: bits per cell, then bits, then
// fewer cells.
bool IsBetterTry(int32_t savedA, int changesA, int32_t savedB, int changesB)
{
    const int64_t left = int64_t(savedA) * changesB;
    const int64_t right = int64_t(savedB) * changesA;
    if (left != right)
        return left > right;
    if (savedA != savedB)
        return savedA > savedB;
    return changesA < changesB;
}

PlannerRow LoadRow(const LevelRecord& record, int row)
{
    PlannerRow view;
    std::memcpy(view.cells, &record.cells[row * kMapColumns], kMapColumns);
    std::fill(std::begin(view.fixed), std::end(view.fixed), false);
    const int guards = std::min<int>(record.guardCount, kMaxGuards);
    for (int g = 0; g < guards; ++g) {
        if (record.guardY[g] == row && record.guardX[g] < kMapColumns)
            view.fixed[record.guardX[g]] = true;
    }
    if (record.playerY == row && record.playerX < kMapColumns)
        view.fixed[record.playerX] = true;
    view.bits = CountRowBits(record, row);
    return view;
}

// Collects the tries of one row that the encoder counts cheaper.
class RowTries
{
public:
    RowTries(const LevelRecord& record, int row, const PlannerRow& view)
        : m_record(record),
          m_row(row),
          m_view(view)
    {
    }

    // Counts `cells` and keeps them when they save bits.
    void Try(const uint8_t* cells)
    {
        int changes = 0;
        for (int x = 0; x < kMapColumns; ++x) {
            if (cells[x] != m_view.cells[x])
                ++changes;
        }
        if (changes == 0)
            return;
        const int32_t saved = m_view.bits - CountRowBits(m_record, m_row, cells);
        if (saved <= 0)
            return;
        RowTry kept;
        std::memcpy(kept.cells, cells, kMapColumns);
        kept.changes = changes;
        kept.saved = saved;
        m_tries.push_back(kept);
    }

    std::vector<RowTry>& Tries() { return m_tries; }

private:
    const LevelRecord& m_record;
    int m_row;
    const PlannerRow& m_view;
    std::vector<RowTry> m_tries;
};

// The background grows: the cells that are not 0, those in the shortest
// runs first, become 0 one more at a time.
void TrySparse(const PlannerRow& view, RowTries& tries)
{
    int runLength[kMapColumns];
    for (int start = 0; start < kMapColumns;) {
        int end = start + 1;
        while (end < kMapColumns && view.cells[end] == view.cells[start])
            ++end;
        for (int x = start; x < end; ++x)
            runLength[x] = end - start;
        start = end;
    }
    int order[kMapColumns];
    int count = 0;
    for (int x = 0; x < kMapColumns; ++x) {
        if (!view.fixed[x] && view.cells[x] != 0)
            order[count++] = x;
    }
    std::stable_sort(order, order + count,
                     [&](int a, int b) { return runLength[a] < runLength[b]; });
    uint8_t cells[kMapColumns];
    std::memcpy(cells, view.cells, kMapColumns);
    for (int i = 0; i < count; ++i) {
        cells[order[i]] = 0;
        tries.Try(cells);
    }
}

// Only the `keep` most common kinds of the free cells stay (ties: the one
// met first); every other free cell takes the kind of the nearest free cell
// on its left, as it now is, or else of the nearest kept one on its right.
void TryFewerKinds(const PlannerRow& view, int keep, RowTries& tries)
{
    int count[kTileKinds] = {};
    int first[kTileKinds];
    std::fill(std::begin(first), std::end(first), kMapColumns);
    for (int x = 0; x < kMapColumns; ++x) {
        if (view.fixed[x])
            continue;
        const int kind = view.cells[x] & 7;
        ++count[kind];
        first[kind] = std::min(first[kind], x);
    }
    int kinds[kTileKinds];
    int distinct = 0;
    for (int kind = 0; kind < kTileKinds; ++kind) {
        if (count[kind] > 0)
            kinds[distinct++] = kind;
    }
    if (distinct <= keep)
        return;
    // Most common first (ties: met first), by insertion: at most 8 kinds.
    for (int i = 1; i < distinct; ++i) {
        const int kind = kinds[i];
        int j = i;
        for (; j > 0; --j) {
            const int other = kinds[j - 1];
            if (count[other] > count[kind]
                || (count[other] == count[kind] && first[other] < first[kind]))
                break;
            kinds[j] = other;
        }
        kinds[j] = kind;
    }
    bool kept[kTileKinds] = {};
    for (int i = 0; i < keep; ++i)
        kept[kinds[i]] = true;

    uint8_t cells[kMapColumns];
    std::memcpy(cells, view.cells, kMapColumns);
    int left = -1;  // the kind of the last free cell, as changed
    for (int x = 0; x < kMapColumns; ++x) {
        if (view.fixed[x])
            continue;
        if (!kept[cells[x] & 7]) {
            int kind = left;
            for (int r = x + 1; kind < 0 && r < kMapColumns; ++r) {
                if (!view.fixed[r] && kept[cells[r] & 7])
                    kind = cells[r];
            }
            cells[x] = static_cast<uint8_t>(kind >= 0 ? kind : kinds[0]);
        }
        left = cells[x];
    }
    tries.Try(cells);
}

// One run at a time takes the kind of a neighbouring run. The runs are
// those of the row as the encoder sees it for its runs form: a sprite cell
// copies its left neighbour (the right one at column 0). Each step merges
// the run that removes the most changes of kind for the free cells it
// changes, and every step is a try.
void TryFewerRuns(const PlannerRow& view, RowTries& tries)
{
    uint8_t seen[kMapColumns];
    std::memcpy(seen, view.cells, kMapColumns);
    for (int x = 0; x < kMapColumns; ++x) {
        if (!view.fixed[x])
            continue;
        if (x > 0) {
            seen[x] = seen[x - 1];
        } else {
            int r = 1;
            while (r < kMapColumns && view.fixed[r])
                ++r;
            if (r < kMapColumns)
                seen[0] = view.cells[r];
        }
    }
    uint8_t cells[kMapColumns];
    std::memcpy(cells, view.cells, kMapColumns);

    struct Run {
        int start;
        int end;
        int free;
    };
    for (;;) {
        Run runs[kMapColumns];
        int count = 0;
        for (int start = 0; start < kMapColumns;) {
            int end = start + 1;
            while (end < kMapColumns && seen[end] == seen[start])
                ++end;
            int free = 0;
            for (int x = start; x < end; ++x)
                free += view.fixed[x] ? 0 : 1;
            runs[count++] = Run{start, end, free};
            start = end;
        }
        if (count <= 1)
            return;
        int best = -1;
        int bestFree = 0;
        int bestGain = 0;
        uint8_t bestKind = 0;
        for (int i = 0; i < count; ++i) {
            if (runs[i].free == 0)
                continue;
            const bool hasLeft = i > 0;
            const bool hasRight = i + 1 < count;
            const uint8_t leftKind = hasLeft ? seen[runs[i - 1].start] : 0;
            const uint8_t rightKind = hasRight ? seen[runs[i + 1].start] : 0;
            const int gain = hasLeft && hasRight && leftKind == rightKind ? 2 : 1;
            const bool better = best < 0 || runs[i].free * bestGain < bestFree * gain
                || (runs[i].free * bestGain == bestFree * gain && gain > bestGain);
            if (better) {
                best = i;
                bestFree = runs[i].free;
                bestGain = gain;
                bestKind = hasLeft ? leftKind : rightKind;
            }
        }
        if (best < 0)
            return;
        for (int x = runs[best].start; x < runs[best].end; ++x) {
            seen[x] = bestKind;
            if (!view.fixed[x])
                cells[x] = bestKind;
        }
        tries.Try(cells);
    }
}

// Every try of one row that saves bits.
std::vector<RowTry> RowPlans(const LevelRecord& record, int row)
{
    const PlannerRow view = LoadRow(record, row);
    RowTries tries(record, row, view);
    TrySparse(view, tries);
    for (int keep : {1, 2, kPaletteSize})
        TryFewerKinds(view, keep, tries);
    TryFewerRuns(view, tries);
    return std::move(tries.Tries());
}

// The index of the best of `tries`, or -1 when there are none.
int BestTry(const std::vector<RowTry>& tries)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(tries.size()); ++i) {
        if (best < 0
            || IsBetterTry(tries[i].saved, tries[i].changes, tries[best].saved,
                           tries[best].changes))
            best = i;
    }
    return best;
}

// The try as a suggestion, its bits counted on a copy of the level.
Suggestion MakeSuggestion(const LevelSet& levels, int level, int row, const RowTry& chosen)
{
    Suggestion suggestion;
    suggestion.level = level;
    suggestion.row = row;
    const LevelRecord& record = levels.levels[level];
    for (int x = 0; x < kMapColumns; ++x) {
        if (chosen.cells[x] != record.Cell(x, row))
            suggestion.changes.push_back(
                CellChange{static_cast<uint8_t>(x), static_cast<uint8_t>(row), chosen.cells[x]});
    }
    LevelSet after;
    after.levels[level] = record;
    ApplySuggestion(after, suggestion);
    suggestion.bits = CountLevelBits(record) - CountLevelBits(after.levels[level]);
    return suggestion;
}

void LevelsInScope(int level, int& first, int& last)
{
    first = level < 0 ? 0 : level;
    last = level < 0 ? kLevelCount - 1 : level;
}

}  // namespace

bool IsBetterSuggestion(const Suggestion& a, const Suggestion& b)
{
    const int changesA = static_cast<int>(a.changes.size());
    const int changesB = static_cast<int>(b.changes.size());
    if (changesA != changesB || a.bits != b.bits)
        return IsBetterTry(a.bits, changesA, b.bits, changesB);
    if (a.level != b.level)
        return a.level < b.level;
    return a.row < b.row;
}

std::vector<Suggestion> PlanSuggestions(const LevelSet& levels, int level)
{
    std::vector<Suggestion> suggestions;
    int first = 0;
    int last = 0;
    LevelsInScope(level, first, last);
    for (int index = first; index <= last; ++index) {
        for (int row = 0; row < kMapRows; ++row) {
            const std::vector<RowTry> tries = RowPlans(levels.levels[index], row);
            const int best = BestTry(tries);
            if (best >= 0)
                suggestions.push_back(MakeSuggestion(levels, index, row, tries[size_t(best)]));
        }
    }
    std::sort(suggestions.begin(), suggestions.end(), IsBetterSuggestion);
    return suggestions;
}

Plan PlanUntil(const LevelSet& levels, int32_t needBits, int level)
{
    Plan plan;
    if (needBits <= 0)
        return plan;
    int first = 0;
    int last = 0;
    LevelsInScope(level, first, last);
    const int levelsInScope = last - first + 1;
    LevelSet work = levels;
    std::vector<std::vector<RowTry>> tries(size_t(levelsInScope) * kMapRows);
    for (int index = first; index <= last; ++index) {
        for (int row = 0; row < kMapRows; ++row)
            tries[size_t(index - first) * kMapRows + size_t(row)] = RowPlans(work.levels[index],
                                                                             row);
    }

    while (plan.saved < needBits) {
        const int32_t missing = needBits - plan.saved;
        // The best try of all, and the try with the fewest cells that
        // alone saves what is missing.
        int bestRow = -1;
        int bestTry = -1;
        int reachRow = -1;
        int reachTry = -1;
        for (size_t slot = 0; slot < tries.size(); ++slot) {
            const std::vector<RowTry>& rowTries = tries[slot];
            for (size_t i = 0; i < rowTries.size(); ++i) {
                const RowTry& t = rowTries[i];
                if (bestRow < 0
                    || IsBetterTry(t.saved, t.changes,
                                   tries[size_t(bestRow)][size_t(bestTry)].saved,
                                   tries[size_t(bestRow)][size_t(bestTry)].changes)) {
                    bestRow = int(slot);
                    bestTry = int(i);
                }
                if (t.saved >= missing) {
                    const RowTry* reach = reachRow < 0 ? nullptr
                                                       : &tries[size_t(reachRow)][size_t(reachTry)];
                    if (reach == nullptr || t.changes < reach->changes
                        || (t.changes == reach->changes && t.saved > reach->saved)) {
                        reachRow = int(slot);
                        reachTry = int(i);
                    }
                }
            }
        }
        if (bestRow < 0)
            break;
        int slot = bestRow;
        int chosen = bestTry;
        if (reachRow >= 0) {
            // The best try's rate would need about missing / rate cells; a
            // try that reaches the need with no more than that is taken.
            const RowTry& best = tries[size_t(bestRow)][size_t(bestTry)];
            const RowTry& reach = tries[size_t(reachRow)][size_t(reachTry)];
            if (int64_t(reach.changes) * best.saved <= int64_t(missing) * best.changes) {
                slot = reachRow;
                chosen = reachTry;
            }
        }
        const int index = first + slot / kMapRows;
        const int row = slot % kMapRows;
        Suggestion step = MakeSuggestion(work, index, row, tries[size_t(slot)][size_t(chosen)]);
        ApplySuggestion(work, step);
        plan.saved += step.bits;
        plan.steps.push_back(std::move(step));
        tries[size_t(slot)] = RowPlans(work.levels[index], row);
    }
    return plan;
}

PlacementList SuggestionPlacements(const Suggestion& suggestion)
{
    PlacementList placements;
    placements.reserve(suggestion.changes.size());
    for (const CellChange& change : suggestion.changes)
        placements.push_back(Placement{change.x, change.y, change.kind});
    return placements;
}

void ApplySuggestion(LevelSet& levels, const Suggestion& suggestion)
{
    ApplyPlacements(levels, suggestion.level, SuggestionPlacements(suggestion));
}

std::string SuggestionText(const Suggestion& suggestion)
{
    char part[48];
    std::snprintf(part, sizeof part, "Level %d: save %d bits by setting ", suggestion.level + 1,
                  static_cast<int>(suggestion.bits));
    std::string text = part;
    for (size_t i = 0; i < suggestion.changes.size(); ++i) {
        const CellChange& change = suggestion.changes[i];
        std::snprintf(part, sizeof part, "%s%d,%d to %d", i > 0 ? "; " : "", change.x, change.y,
                      change.kind);
        text += part;
    }
    return text;
}
