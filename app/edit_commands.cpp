// The editing commands: strokes of the level view, replaced levels, the
// order of the levels, undo and redo. The editing session keeps the
// history, the modified flag and the bit count; these show the result in
// the main window.

#include "app/editor_app.h"
#include "rom/rom_image.h"

int64_t EditorApp::CapacityBits() const
{
    return m_document.CapacityBits();
}

void EditorApp::StartHistory()
{
    m_session.Start();
}

void EditorApp::AddLevelsListener(LevelsListener* listener)
{
    m_session.AddListener(listener);
}

void EditorApp::RemoveLevelsListener(LevelsListener* listener)
{
    m_session.RemoveListener(listener);
}

void EditorApp::ShowEdit()
{
    if (m_frame != nullptr) {
        m_frame->RefreshLevel();
        m_frame->ShowDocumentState();
    }
}

void EditorApp::ShowStep(int level)
{
    if (m_frame != nullptr) {
        // Forced: the level may be the one shown, and it has changed.
        m_frame->GoToLevel(level, true);
        m_frame->ShowDocumentState();
    }
}

void EditorApp::PaintCell(int level, int x, int y, int kind, int& outX, int& outY)
{
    if (!IsRomLoaded())
        return;
    if (m_session.PaintCell(level, x, y, kind, outX, outY) && m_frame != nullptr)
        m_frame->ShowDocumentState();
}

void EditorApp::EndStroke()
{
    // A stroke can end as the window goes away (the view loses the mouse).
    if (m_session.EndStroke() && m_frame != nullptr)
        m_frame->ShowDocumentState();
}

PlacementOutcome EditorApp::ApplyPlacements(int level, const PlacementList& placements,
                                            EditKind kind)
{
    if (!IsRomLoaded())
        return PlacementOutcome();
    const PlacementOutcome outcome = m_session.ApplyPlacements(level, placements, kind);
    ShowEdit();
    return outcome;
}

int EditorApp::ApplyPlacementSteps(const std::vector<LevelPlacements>& steps, EditKind kind,
                                   int shown)
{
    if (!IsRomLoaded())
        return 0;
    const int cells = m_session.ApplyPlacementSteps(steps, kind, shown);
    ShowStep(shown);
    return cells;
}

void EditorApp::ReplaceLevel(int level, const LevelRecord& record)
{
    if (!IsRomLoaded())
        return;
    m_session.ReplaceLevel(level, record);
    ShowEdit();
}

void EditorApp::ReplaceLevels(const LevelSet& levels)
{
    if (!IsRomLoaded())
        return;
    m_session.ReplaceLevels(levels);
    ShowEdit();
}

void EditorApp::MoveLevel(int from, int to)
{
    if (IsRomLoaded()) {
        const int shown = m_session.MoveLevel(from, to);
        if (shown >= 0)
            ShowStep(shown);
    }
}

void EditorApp::SwapLevels(int first, int second)
{
    if (IsRomLoaded()) {
        const int shown = m_session.SwapLevels(first, second);
        if (shown >= 0)
            ShowStep(shown);
    }
}

void EditorApp::CopyLevel(int from, int to)
{
    if (IsRomLoaded()) {
        const int shown = m_session.CopyLevel(from, to);
        if (shown >= 0)
            ShowStep(shown);
    }
}

void EditorApp::ClearLevel(int level)
{
    if (IsRomLoaded()) {
        const int shown = m_session.ClearLevel(level);
        if (shown >= 0)
            ShowStep(shown);
    }
}

void EditorApp::Undo()
{
    if (IsRomLoaded()) {
        const int level = m_session.Undo();
        if (level >= 0)
            ShowStep(level);
    }
}

void EditorApp::Redo()
{
    if (IsRomLoaded()) {
        const int level = m_session.Redo();
        if (level >= 0)
            ShowStep(level);
    }
}
