#include "level/level_history.h"

#include <utility>

const char* EditKindName(EditKind kind)
{
    switch (kind) {
    case EditKind::Stroke:
        return "Stroke";
    case EditKind::Import:
        return "Import";
    case EditKind::Line:
        return "Line";
    case EditKind::Rectangle:
        return "Rectangle";
    case EditKind::FilledRectangle:
        return "Filled Rectangle";
    case EditKind::Fill:
        return "Fill";
    case EditKind::Paste:
        return "Paste";
    case EditKind::Cut:
        return "Cut";
    case EditKind::Delete:
        return "Delete";
    }
    return "";
}

LevelHistory::LevelHistory(size_t limit) : m_limit(limit > 0 ? limit : 1) {}

void LevelHistory::Clear()
{
    m_steps.clear();
    m_position = 0;
    m_savedPosition = 0;
}

void LevelHistory::Record(EditKind kind, int level, const LevelRecord& before)
{
    // A new step replaces the steps that were undone; if the saved point
    // was among them it can no longer be reached.
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_position), m_steps.end());
    if (m_savedPosition != kNoSavedPoint && m_savedPosition > m_position)
        m_savedPosition = kNoSavedPoint;

    m_steps.push_back(Step{kind, level, before});
    ++m_position;
    if (m_steps.size() > m_limit) {
        m_steps.pop_front();
        --m_position;
        if (m_savedPosition == 0)
            m_savedPosition = kNoSavedPoint;
        else if (m_savedPosition != kNoSavedPoint)
            --m_savedPosition;
    }
}

void LevelHistory::Swap(LevelSet& levels, Step& step)
{
    std::swap(levels.levels[step.level], step.other);
}

int LevelHistory::Undo(LevelSet& levels)
{
    if (!CanUndo())
        return -1;
    Step& step = m_steps[--m_position];
    Swap(levels, step);
    return step.level;
}

int LevelHistory::Redo(LevelSet& levels)
{
    if (!CanRedo())
        return -1;
    Step& step = m_steps[m_position++];
    Swap(levels, step);
    return step.level;
}

void LevelHistory::MarkSaved()
{
    m_savedPosition = m_position;
}

bool LevelHistory::IsModified() const
{
    return m_savedPosition != m_position;
}
