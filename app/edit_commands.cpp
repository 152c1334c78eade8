// The editing commands: strokes of the level view, undo and redo. Each
// keeps the history, the modified flag and the live bit count in step and
// tells the main window, which shows them.

#include <cstring>

#include "app/editor_app.h"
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
    m_streamBits = CountStreamBits(m_levels, &m_streamStats);
}

int64_t EditorApp::CapacityBits() const
{
    return LevelCapacityBits(m_levelByteCount);
}

void EditorApp::StartHistory()
{
    m_history.Clear();
    m_strokeLevel = -1;
    m_modified = 0;
    UpdateBitCount();
}

void EditorApp::PaintCell(int level, int x, int y, int kind, int& outX, int& outY)
{
    if (m_romLoaded == 0)
        return;
    if (m_strokeLevel != level) {
        EndStroke();
        m_strokeLevel = level;
        m_strokeBefore = m_levels.levels[level];
        m_modifiedBeforeStroke = m_modified;
    }
    const LevelRecord before = m_levels.levels[level];
    m_levels.PlaceKind(level, x, y, kind, outX, outY);
    // A cell that already held the kind (or a guard the rules refuse)
    // changes nothing: nothing to count or show.
    if (SameLevel(before, m_levels.levels[level]))
        return;
    m_modified = 1;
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
    if (SameLevel(m_strokeBefore, m_levels.levels[level])) {
        // Painted back to where it began: no step, and the flag as before.
        m_modified = m_modifiedBeforeStroke;
    } else {
        m_history.Record(EditKind::Stroke, level, m_strokeBefore);
        m_modified = 1;
    }
    // A stroke can end as the window goes away (the view loses the mouse).
    if (m_frame != nullptr)
        m_frame->ShowDocumentState();
}

void EditorApp::HistoryMoved(int level)
{
    m_modified = m_history.IsModified() ? 1 : 0;
    UpdateBitCount();
    // Forced: the level may be the one shown, and it has changed.
    m_frame->GoToLevel(level, true);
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
