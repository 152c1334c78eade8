#ifndef PITMAZE_LEVEL_LEVEL_HISTORY_H
#define PITMAZE_LEVEL_LEVEL_HISTORY_H

#include <cstddef>
#include <deque>

#include "level/level_set.h"

// What one step of the history did to a level; names the Undo and Redo
// items.
enum class EditKind {
    Stroke,           // one press-to-release of the left button on the level view
    Import,           // an exported level file read into the level
    Line,             // one application of each editing tool
    Rectangle,
    FilledRectangle,
    Fill,
    Paste,
    Cut,
    Delete
};

// The label words of a step: "Stroke", "Import", "Line", "Rectangle",
// "Filled Rectangle", "Fill", "Paste", "Cut", "Delete".
const char* EditKindName(EditKind kind);

// The undo history of the document: each step keeps a snapshot of the one
// level it changed. Undo and redo swap that snapshot with the level, so a
// step holds the state that the other direction restores. A marker keeps
// the position of the last load or save, so that the history can tell
// whether the levels differ from the file.
class LevelHistory
{
public:
    // The history keeps the last `limit` steps (at least 1); older ones
    // are dropped as new ones come.
    static constexpr size_t kDefaultLimit = 1000;
    explicit LevelHistory(size_t limit = kDefaultLimit);

    // Empty, with the saved point at the current position (after a load).
    void Clear();

    // Records a step on level `level`; `before` is the level as it was
    // before the step. Steps that were undone are dropped, and the oldest
    // step when the history is full. Whether a step that changed nothing is
    // worth recording is the caller's choice: the editor drops a stroke
    // that painted the level back as it was, but records an import even of
    // the same level.
    void Record(EditKind kind, int level, const LevelRecord& before);

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_steps.size(); }
    // The kind of the step that Undo or Redo would take back or apply
    // again; only meaningful when CanUndo() or CanRedo().
    EditKind UndoKind() const { return m_steps[m_position - 1].kind; }
    EditKind RedoKind() const { return m_steps[m_position].kind; }

    // Take back the last step, or apply again the last step undone, on
    // `levels`. Return the index of the level that changed, or -1 when
    // there is nothing to undo or redo.
    int Undo(LevelSet& levels);
    int Redo(LevelSet& levels);

    // The levels are what the file now holds (after a successful save).
    void MarkSaved();
    // True when undo and redo have moved away from the last load or save,
    // or when that point has been dropped from the history.
    bool IsModified() const;

    size_t UndoCount() const { return m_position; }
    size_t RedoCount() const { return m_steps.size() - m_position; }

private:
    struct Step {
        EditKind kind;
        int level;
        LevelRecord other;  // the level's state on the other side of the step
    };

    static void Swap(LevelSet& levels, Step& step);

    std::deque<Step> m_steps;
    size_t m_position = 0;  // steps before it are done, from it on undone
    size_t m_limit;
    // Position of the saved point; kNoSavedPoint once it can no longer be
    // reached (dropped as too old, or on a branch of steps that a new step
    // replaced).
    static constexpr size_t kNoSavedPoint = static_cast<size_t>(-1);
    size_t m_savedPosition = 0;
};

#endif
