// The editing commands: strokes of the level view, replaced levels, undo
// and redo. Each keeps the history, the modified flag and the live bit
// count in step and tells the main window, which shows them.

#include <cstring>

#include "app/editor_app.h"
#include "level/level_codec.h"
#include "rom/rom_image.h"
#include "ui/main_frame.h"

namespace {

bool SameLevel(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void EditorApp::UpdateBitCount()
{
    m_streamBits = ::CountStreamBits(m_levels, &m_streamStats);
}

int64_t EditorApp::CapacityBits() const
{
    return LevelCapacityBits(m_levelByteCount);
}

void EditorApp::StartHistory()
{
    m_history.Clear();
    m_lastOutcome = PlacementOutcome();
    m_lastOutcomeLevel = -1;
    m_strokeLevel = -1;
    UpdateModified();
    UpdateBitCount();
}

void EditorApp::UpdateModified()
{
    // The levels differ from the file when the history has moved away from
    // its saved point, or while a stroke that has changed its level is
    // still open (it becomes a step when it ends).
    const bool strokeChanged =
        m_strokeLevel >= 0 && !SameLevel(m_strokeBefore, m_levels.levels[m_strokeLevel]);
    m_modified = (m_history.IsModified() || strokeChanged) ? 1 : 0;
}

void EditorApp::PaintCell(int level, int x, int y, int kind, int& outX, int& outY)
{
    if (m_romLoaded == 0)
        return;
    if (m_strokeLevel != level) {
        EndStroke();
        m_strokeLevel = level;
        m_strokeBefore = m_levels.levels[level];
        m_lastOutcome = PlacementOutcome();
        m_lastOutcomeLevel = level;
    }
    const LevelRecord before = m_levels.levels[level];
    m_levels.PlaceKind(level, x, y, kind, outX, outY);
    // A cell that already held the kind (or a guard the rules refuse)
    // changes nothing: nothing to count or show.
    if (SameLevel(before, m_levels.levels[level]))
        return;
    const int guards = m_levels.levels[level].guardCount;
    if (kind == kGuardCode && before.guardCount == kMaxGuards && outY >= 0)
        ++m_lastOutcome.guardsReplaced;
    else if (guards < before.guardCount)
        m_lastOutcome.guardsRemoved += before.guardCount - guards;
    m_lastOutcome.changed = true;
    UpdateModified();
    UpdateBitCount();
    if (m_frame != nullptr)
        m_frame->ShowDocumentState();
}

void EditorApp::EndStroke()
{
    if (m_strokeLevel < 0)
        return;
    const int level = m_strokeLevel;
    m_strokeLevel = -1;
    // A stroke that painted its level back to where it began is no step.
    if (!SameLevel(m_strokeBefore, m_levels.levels[level]))
        m_history.Record(EditKind::Stroke, level, m_strokeBefore);
    UpdateModified();
    // A stroke can end as the window goes away (the view loses the mouse).
    if (m_frame != nullptr)
        m_frame->ShowDocumentState();
}

PlacementOutcome EditorApp::ApplyPlacements(int level, const PlacementList& placements,
                                            EditKind kind)
{
    if (m_romLoaded == 0)
        return PlacementOutcome();
    EndStroke();
    const LevelRecord before = m_levels.levels[level];
    const PlacementOutcome outcome = ::ApplyPlacements(m_levels, level, placements);
    m_lastOutcome = outcome;
    m_lastOutcomeLevel = level;
    if (outcome.changed) {
        m_history.Record(kind, level, before);
        UpdateModified();
        UpdateBitCount();
    }
    if (m_frame != nullptr) {
        m_frame->RefreshLevel();
        m_frame->ShowDocumentState();
    }
    return outcome;
}

void EditorApp::HistoryMoved(int level)
{
    m_lastOutcome = PlacementOutcome();
    m_lastOutcomeLevel = -1;
    UpdateModified();
    UpdateBitCount();
    if (m_frame == nullptr)
        return;
    // Forced: the level may be the one shown, and it has changed.
    m_frame->GoToLevel(level, true);
    m_frame->ShowDocumentState();
}

void EditorApp::ReplaceLevel(int level, const LevelRecord& record)
{
    if (m_romLoaded == 0)
        return;
    EndStroke();
    m_history.Record(EditKind::Import, level, m_levels.levels[level]);
    m_levels.levels[level] = record;
    LevelsReplaced();
}

void EditorApp::ReplaceLevels(const LevelSet& levels)
{
    if (m_romLoaded == 0)
        return;
    EndStroke();
    for (int level = 0; level < kLevelCount; ++level) {
        if (SameLevel(levels.levels[level], m_levels.levels[level]))
            continue;
        m_history.Record(EditKind::Import, level, m_levels.levels[level]);
        m_levels.levels[level] = levels.levels[level];
    }
    LevelsReplaced();
}

void EditorApp::LevelsReplaced()
{
    UpdateModified();
    UpdateBitCount();
    if (m_frame == nullptr)
        return;
    m_frame->RefreshLevel();
    m_frame->ShowDocumentState();
}

void EditorApp::Undo()
{
    if (m_romLoaded == 0)
        return;
    EndStroke();
    const int level = m_history.Undo(m_levels);
    if (level >= 0)
        HistoryMoved(level);
}

void EditorApp::Redo()
{
    if (m_romLoaded == 0)
        return;
    EndStroke();
    const int level = m_history.Redo(m_levels);
    if (level >= 0)
        HistoryMoved(level);
}
