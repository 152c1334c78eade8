#ifndef PITMAZE_LEVEL_LEVEL_HISTORY_H
#define PITMAZE_LEVEL_LEVEL_HISTORY_H

#include <bitset>
#include <cstddef>
#include <deque>
#include <vector>

#include "level/level_set.h"

// What one step of the history did; names the Undo and Redo items.
enum class EditKind {
    Stroke,           // one press-to-release of the left button on the level view
    Import,           // an exported level file read into the level
    Line,             // one application of each editing tool
    Rectangle,
    FilledRectangle,
    Fill,
    Paste,
    Cut,
    Delete,
    Move,             // a level moved to another slot, the levels between shifted
    Swap,             // two levels changed slots
    Copy,             // a level copied over another
    Clear,            // a level emptied
    ApplySuggestion,  // one suggestion of the planner applied
    ApplyUntilFits    // the planner's suggestions applied until the pack fits
};

// The label words of a step: "Stroke", "Import", "Line", "Rectangle",
// "Filled Rectangle", "Fill", "Paste", "Cut", "Delete", "Move", "Swap",
// "Copy", "Clear", "Apply Suggestion", "Apply Until It Fits" (English;
// the editor translates them where it shows them).
const char* EditKindName(EditKind kind);

// A set of level slots, bit i for level i.
using LevelMask = std::bitset<kLevelCount>;

// The undo history of the document. A step keeps, for each level it
// changed, a snapshot of that level: undo and redo swap the snapshots with
// the levels, so a step always holds the state that the other direction
// restores ("these levels were these before and are these after"). A
// marker keeps the position of the last load or save, so that the history
// can tell whether the levels differ from the file.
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

    // Records one step over every level that differs between `before` and
    // `after` (the levels now); undo and redo show level `shown`. Nothing
    // is recorded, and false returned, when no level differs.
    bool RecordLevels(EditKind kind, int shown, const LevelSet& before, const LevelSet& after);

    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_steps.size(); }
    // The kind of the step that Undo or Redo would take back or apply
    // again; only meaningful when CanUndo() or CanRedo().
    EditKind UndoKind() const { return m_steps[m_position - 1].kind; }
    EditKind RedoKind() const { return m_steps[m_position].kind; }

    // Take back the last step, or apply again the last step undone, on
    // `levels`. Return the level to show (for a step of one level, that
    // level), or -1 when there is nothing to undo or redo; `changed`, when
    // given, receives the levels that the step changed.
    int Undo(LevelSet& levels, LevelMask* changed = nullptr);
    int Redo(LevelSet& levels, LevelMask* changed = nullptr);

    // The levels are what the file now holds (after a successful save).
    void MarkSaved();
    // True when undo and redo have moved away from the last load or save,
    // or when that point has been dropped from the history.
    bool IsModified() const;

    size_t UndoCount() const { return m_position; }
    size_t RedoCount() const { return m_steps.size() - m_position; }

private:
    struct LevelSnapshot {
        int level;
        LevelRecord other;  // the level's state on the other side of the step
    };
    struct Step {
        EditKind kind;
        int shown;  // the level that undo and redo show
        std::vector<LevelSnapshot> levels;
    };

    void Push(Step&& step);
    static void Swap(LevelSet& levels, Step& step, LevelMask* changed);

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
