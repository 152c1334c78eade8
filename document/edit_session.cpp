/*
 * Applies edits to the document's levels and keeps the undo history, the modified flag, the
 * compressed bit count and the listeners in step with them. An edit first closes any open paint
 * stroke, keeps the old levels, changes the document and records a step; Changed then refreshes
 * the derived state and tells the listeners. Painting differs: its cells show at once, but they
 * become a single step only when EndStroke runs.
 */
#include "document/edit_session.h"

#include <algorithm>
#include <cstring>

#include "level/level_order.h"

namespace {

// Compares raw bytes, so a difference in any stored field makes two levels unequal, whether or not
// it would show in the map.
bool SameLevel(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

LevelMask OneLevel(int level)
{
    return LevelMask().set(static_cast<size_t>(level));
}

}  // namespace

// Counts directly instead of through Changed, as there are no listeners to tell yet.
EditSession::EditSession(RomDocument& document) : m_document(document)
{
    m_streamBits = CountStreamBits(m_document.Levels(), &m_streamStats);
}

// An open stroke is dropped, not ended: its saved copy must not enter the cleared history. It has
// to be gone before Changed, which would otherwise compare that copy with the present level. The
// full mask reports all levels as changed.
void EditSession::Start()
{
    m_history.Clear();
    m_lastOutcome = PlacementOutcome();
    m_lastOutcomeLevel = -1;
    m_strokeLevel = -1;
    Changed(LevelMask().set());
}

void EditSession::UpdateModified()
{
    // The levels differ from the file when the history has moved away from
    // its saved point, or while a stroke that has changed its level is
    // still open (it becomes a step when it ends).
    const bool strokeChanged = m_strokeLevel >= 0
        && !SameLevel(m_strokeBefore, m_document.Levels().levels[m_strokeLevel]);
    m_modified = (m_history.IsModified() || strokeChanged) ? 1 : 0;
}

// Listeners come last, so that they read a flag and bit count that already match the levels. An
// empty mask skips the recount but still tells them.
void EditSession::Changed(const LevelMask& changed)
{
    UpdateModified();
    if (changed.any())
        m_streamBits = CountStreamBits(m_document.Levels(), &m_streamStats);
    TellLevels(changed);
}

// The first cell of a stroke, or a cell on another level, saves the level as it stood; later cells
// keep that copy, so one undo step covers the whole stroke. Returns whether this cell changed the
// level.
bool EditSession::PaintCell(int level, int x, int y, int kind, int& outX, int& outY)
{
    LevelSet& levels = m_document.Levels();
    if (m_strokeLevel != level) {
        EndStroke();
        m_strokeLevel = level;
        m_strokeBefore = levels.levels[level];
        m_lastOutcome = PlacementOutcome();
        m_lastOutcomeLevel = level;
    }
    const LevelRecord before = levels.levels[level];
    levels.PlaceKind(level, x, y, kind, outX, outY);
    // A cell that already held the kind (or a guard the rules refuse)
    // changes nothing: nothing to count or show.
    if (SameLevel(before, levels.levels[level]))
        return false;
    // A guard placed when the level is full leaves the count at the maximum, so a replacement is
    // recognized from the earlier count and a non-negative outY. Otherwise a drop is added up over
    // the stroke: going from 3 guards to 2 adds 1.
    const int guards = levels.levels[level].guardCount;
    if (kind == kGuardCode && before.guardCount == kMaxGuards && outY >= 0)
        ++m_lastOutcome.guardsReplaced;
    else if (guards < before.guardCount)
        m_lastOutcome.guardsRemoved += before.guardCount - guards;
    m_lastOutcome.changed = true;
    Changed(OneLevel(level));
    return true;
}

// Returns whether a stroke was open, even if it left no step behind.
bool EditSession::EndStroke()
{
    if (m_strokeLevel < 0)
        return false;
    const int level = m_strokeLevel;
    // Cleared before UpdateModified, which would otherwise still treat the stroke as open.
    m_strokeLevel = -1;
    // A stroke that painted its level back to where it began is no step.
    if (!SameLevel(m_strokeBefore, m_document.Levels().levels[level]))
        m_history.Record(EditKind::Stroke, level, m_strokeBefore);
    UpdateModified();
    TellState();
    return true;
}

// The stroke ends first so that its step precedes this one and its saved copy does not span both
// edits. Placements that change nothing still replace the last outcome, but add no step and tell
// no listener of changed levels.
PlacementOutcome EditSession::ApplyPlacements(int level, const PlacementList& placements,
                                              EditKind kind)
{
    EndStroke();
    const LevelRecord before = m_document.Levels().levels[level];
    const PlacementOutcome outcome = ::ApplyPlacements(m_document.Levels(), level, placements);
    m_lastOutcome = outcome;
    m_lastOutcomeLevel = level;
    if (outcome.changed) {
        m_history.Record(kind, level, before);
        Changed(OneLevel(level));
    }
    return outcome;
}

// Makes one history step of placements on several levels. The result compares the cells before and
// after all of them: a cell changed twice counts once, and one changed back counts as 0. Sprite
// positions are stored apart from the cells and are not counted.
int EditSession::ApplyPlacementSteps(const std::vector<LevelPlacements>& steps, EditKind kind,
                                     int shown)
{
    EndStroke();
    const LevelSet before = m_document.Levels();
    for (const LevelPlacements& step : steps)
        ::ApplyPlacements(m_document.Levels(), step.level, step.placements);
    const LevelSet& after = m_document.Levels();
    int cells = 0;
    for (int level = 0; level < kLevelCount; ++level)
        for (int cell = 0; cell < kMapCells; ++cell)
            cells += before.levels[level].cells[cell] != after.levels[level].cells[cell] ? 1 : 0;
    m_lastOutcome = PlacementOutcome();
    m_lastOutcomeLevel = -1;
    Reordered(kind, shown, before);
    return cells;
}

int EditSession::Undo()
{
    return WalkHistory(&LevelHistory::Undo);
}

int EditSession::Redo()
{
    return WalkHistory(&LevelHistory::Redo);
}

// Ending the stroke first lets an undo take back a stroke still being painted. A negative level
// from the history means there was no step to take, and the last outcome then stays.
int EditSession::WalkHistory(int (LevelHistory::*step)(LevelSet&, LevelMask*))
{
    EndStroke();
    LevelMask changed;
    const int level = (m_history.*step)(m_document.Levels(), &changed);
    if (level >= 0) {
        m_lastOutcome = PlacementOutcome();
        m_lastOutcomeLevel = -1;
        Changed(changed);
    }
    return level;
}

void EditSession::ReplaceLevel(int level, const LevelRecord& record)
{
    EndStroke();
    LevelSet& levels = m_document.Levels();
    m_history.Record(EditKind::Import, level, levels.levels[level]);
    levels.levels[level] = record;
    Changed(OneLevel(level));
}

// Each differing level is recorded on its own, before it is overwritten, while the recount and the
// notice to listeners happen once for all of them.
void EditSession::ReplaceLevels(const LevelSet& replacement)
{
    EndStroke();
    LevelSet& levels = m_document.Levels();
    LevelMask changed;
    for (int level = 0; level < kLevelCount; ++level) {
        if (SameLevel(replacement.levels[level], levels.levels[level]))
            continue;
        m_history.Record(EditKind::Import, level, levels.levels[level]);
        levels.levels[level] = replacement.levels[level];
        changed.set(static_cast<size_t>(level));
    }
    Changed(changed);
}

// Expects the document to be changed already and `before` to hold the whole earlier set. Returns
// `shown`, the level to display, or -1 if no step was recorded.
int EditSession::Reordered(EditKind kind, int shown, const LevelSet& before)
{
    // A reorder that leaves every slot as it was (a level moved onto its
    // own slot, two equal levels swapped) is no step.
    const LevelSet& after = m_document.Levels();
    if (!m_history.RecordLevels(kind, shown, before, after))
        return -1;
    LevelMask changed;
    for (int level = 0; level < kLevelCount; ++level)
        changed.set(static_cast<size_t>(level),
                    !SameLevel(before.levels[level], after.levels[level]));
    Changed(changed);
    return shown;
}

// The whole set is copied because Reordered compares every slot, not just the two named here. The
// leading :: calls the free function, which this method's name would otherwise hide.
int EditSession::MoveLevel(int from, int to)
{
    EndStroke();
    const LevelSet before = m_document.Levels();
    ::MoveLevel(m_document.Levels(), from, to);
    return Reordered(EditKind::Move, to, before);
}

int EditSession::SwapLevels(int first, int second)
{
    EndStroke();
    const LevelSet before = m_document.Levels();
    ::SwapLevels(m_document.Levels(), first, second);
    return Reordered(EditKind::Swap, second, before);
}

int EditSession::CopyLevel(int from, int to)
{
    EndStroke();
    const LevelSet before = m_document.Levels();
    ::CopyLevel(m_document.Levels(), from, to);
    return Reordered(EditKind::Copy, to, before);
}

// Clearing a level that is already clear returns -1, like the other operations that change
// nothing.
int EditSession::ClearLevel(int level)
{
    EndStroke();
    const LevelSet before = m_document.Levels();
    ::ClearLevel(m_document.Levels(), level);
    return Reordered(EditKind::Clear, level, before);
}

// The levels themselves stay the same, so listeners get the saved-point notice and no recount is
// made.
void EditSession::MarkSaved()
{
    m_history.MarkSaved();
    UpdateModified();
    TellSavedPoint();
}

// The pointer is not owned; a listener must be removed before it is destroyed. One added twice is
// told twice.
void EditSession::AddListener(LevelsListener* listener)
{
    m_listeners.push_back(listener);
}

// Removes every entry for the listener and does nothing if there is none.
void EditSession::RemoveListener(LevelsListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

// Each of these tells a copy of the list: a listener may remove itself
// while it is told.
void EditSession::TellLevels(const LevelMask& changed)
{
    // A listener added during this round is first told in the next.
    const std::vector<LevelsListener*> listeners = m_listeners;
    for (LevelsListener* listener : listeners)
        listener->LevelsChanged(changed);
}

void EditSession::TellSavedPoint()
{
    const std::vector<LevelsListener*> listeners = m_listeners;
    for (LevelsListener* listener : listeners)
        listener->SavedPointChanged();
}

void EditSession::TellState()
{
    const std::vector<LevelsListener*> listeners = m_listeners;
    for (LevelsListener* listener : listeners)
        listener->StateChanged();
}
