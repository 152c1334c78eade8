/*
 * Undo and redo share one deque of steps and a position in it. Record and RecordLevels build a
 * step from the levels as they were before an edit and pass it to Push, which cuts the undone tail
 * and keeps the deque within its limit. Undo and Redo move the position and let Swap exchange the
 * step's snapshots with the live levels, so those levels must be in the state the last step left
 * them. The saved point is an index on the same scale as the position.
 */
#include "level/level_history.h"

#include <cstring>
#include <utility>

#include "level/translatable.h"

const char* EditKindName(EditKind kind)
{
    switch (kind) {
    case EditKind::Stroke:
        return Translatable("Stroke");
    case EditKind::Import:
        return Translatable("Import");
    case EditKind::Line:
        return Translatable("Line");
    case EditKind::Rectangle:
        return Translatable("Rectangle");
    case EditKind::FilledRectangle:
        return Translatable("Filled Rectangle");
    case EditKind::Fill:
        return Translatable("Fill");
    case EditKind::Paste:
        return Translatable("Paste");
    case EditKind::Cut:
        return Translatable("Cut");
    case EditKind::Delete:
        return Translatable("Delete");
    case EditKind::Move:
        return Translatable("Move");
    case EditKind::Swap:
        return Translatable("Swap");
    case EditKind::ApplySuggestion:
        return Translatable("Apply Suggestion");
    case EditKind::ApplyUntilFits:
        return Translatable("Apply Until It Fits");
    case EditKind::Copy:
        return Translatable("Copy");
    case EditKind::Clear:
        return Translatable("Clear");
    }
    return "";
}

// A limit of 0 becomes 1; otherwise Push would drop the very step it had just added.
LevelHistory::LevelHistory(size_t limit) : m_limit(limit > 0 ? limit : 1) {}

void LevelHistory::Clear()
{
    m_steps.clear();
    m_position = 0;
    m_savedPosition = 0;
}

void LevelHistory::Record(EditKind kind, int level, const LevelRecord& before)
{
    Push(Step{kind, level, {LevelSnapshot{level, before}}});
}

bool LevelHistory::RecordLevels(EditKind kind, int shown, const LevelSet& before,
                                const LevelSet& after)
{
    Step step{kind, shown, {}};
    for (int level = 0; level < kLevelCount; ++level) {
        // The comparison is of raw bytes, so a level that differs only in the kinds stored under
        // its sprites is recorded too.
        if (std::memcmp(&before.levels[level], &after.levels[level], sizeof(LevelRecord)) != 0)
            step.levels.push_back(LevelSnapshot{level, before.levels[level]});
    }
    if (step.levels.empty())
        return false;
    Push(std::move(step));
    return true;
}

void LevelHistory::Push(Step&& step)
{
    // A new step replaces the steps that were undone; if the saved point
    // was among them it can no longer be reached.
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_position), m_steps.end());
    // With the position at 2, a saved point of 4 is lost, while one of 2 can still be reached by
    // undoing the new step.
    if (m_savedPosition != kNoSavedPoint && m_savedPosition > m_position)
        m_savedPosition = kNoSavedPoint;

    m_steps.push_back(std::move(step));
    ++m_position;
    // Dropping the oldest step moves each index down by one: with a limit of 3, a fourth step
    // leaves the position at 3 and turns a saved point of 2 into 1. A saved point of 0 lay before
    // the dropped step.
    if (m_steps.size() > m_limit) {
        m_steps.pop_front();
        --m_position;
        if (m_savedPosition == 0)
            m_savedPosition = kNoSavedPoint;
        else if (m_savedPosition != kNoSavedPoint)
            --m_savedPosition;
    }
}

void LevelHistory::Swap(LevelSet& levels, Step& step, LevelMask* changed)
{
    // Reached only when there is a step to take, so a mask keeps its old bits when Undo or Redo
    // returns -1.
    if (changed != nullptr)
        changed->reset();
    for (LevelSnapshot& snapshot : step.levels) {
        std::swap(levels.levels[snapshot.level], snapshot.other);
        if (changed != nullptr)
            changed->set(static_cast<size_t>(snapshot.level));
    }
}

int LevelHistory::Undo(LevelSet& levels, LevelMask* changed)
{
    if (!CanUndo())
        return -1;
    Step& step = m_steps[--m_position];
    Swap(levels, step, changed);
    return step.shown;
}

int LevelHistory::Redo(LevelSet& levels, LevelMask* changed)
{
    if (!CanRedo())
        return -1;
    Step& step = m_steps[m_position++];
    Swap(levels, step, changed);
    return step.shown;
}

void LevelHistory::MarkSaved()
{
    m_savedPosition = m_position;
}

bool LevelHistory::IsModified() const
{
    return m_savedPosition != m_position;
}
