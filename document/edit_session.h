#ifndef PITMAZE_DOCUMENT_EDIT_SESSION_H
#define PITMAZE_DOCUMENT_EDIT_SESSION_H

#include <vector>

#include "document/levels_listener.h"
#include "document/rom_document.h"
#include "level/level_codec.h"
#include "level/level_history.h"
#include "level/placement.h"

// Placements meant for one level.
struct LevelPlacements {
    int level = 0;
    PlacementList placements;
};

// The editing of a document's levels: the history that undo and redo
// walk, the open stroke, the bit statistics (counted once for each change)
// and the listeners told what changed. The editor's commands and the
// tool's reorders go through it; it shows nothing itself.
class EditSession
{
public:
    explicit EditSession(RomDocument& document);

    RomDocument& Document() { return m_document; }
    const RomDocument& Document() const { return m_document; }
    const LevelHistory& History() const { return m_history; }

    // Unsaved changes: the history has moved from its saved point, or an
    // open stroke has changed its level.
    bool IsModified() const { return m_modified != 0; }
    // Bits that a save writes, and each level's and row's share, counted
    // after every change.
    int32_t StreamBits() const { return m_streamBits; }
    const LevelStreamStats& StreamStats() const { return m_streamStats; }

    // What the last edit did to the guards of LastEditLevel() (a stroke, a
    // tool, a paste); nothing after a load, an undo or a redo.
    const PlacementOutcome& LastEditOutcome() const { return m_lastOutcome; }
    int LastEditLevel() const { return m_lastOutcomeLevel; }

    // The document's levels were replaced (a load, a reload, no ROM): an
    // empty history, nothing unsaved, the bits counted again, every level
    // changed.
    void Start();

    // A stroke (press to release) is one step. PaintCell places `kind` at
    // (x, y) of `level` like LevelSet::PlaceKind and opens a stroke if none
    // is open on that level; true when the level changed. EndStroke
    // records the step if the level changed; false when no stroke was open.
    bool PaintCell(int level, int x, int y, int kind, int& outX, int& outY);
    bool EndStroke();
    // `placements` placed on `level` in their order, one step of `kind`
    // when the level changed.
    PlacementOutcome ApplyPlacements(int level, const PlacementList& placements, EditKind kind);
    // Each list placed on its level, in their order, as one step of `kind`
    // that shows level `shown`; the number of cells whose kind changed (no
    // step when none did).
    int ApplyPlacementSteps(const std::vector<LevelPlacements>& steps, EditKind kind, int shown);

    // Undo and redo: the level the step shows, -1 when there was none.
    int Undo();
    int Redo();

    // A level replaced as an import does (one step, even when the same);
    // the whole set, one step for each level that differs.
    void ReplaceLevel(int level, const LevelRecord& record);
    void ReplaceLevels(const LevelSet& levels);

    // The order of the levels, each one step that shows the level it names
    // last: moved (those between shift), swapped, copied over, emptied.
    // The level to show, or -1 when the levels are as they were (no step).
    int MoveLevel(int from, int to);
    int SwapLevels(int first, int second);
    int CopyLevel(int from, int to);
    int ClearLevel(int level);

    // The document was saved: the history's saved point is here.
    void MarkSaved();

    // Listeners are not owned; one is removed before it goes away.
    void AddListener(LevelsListener* listener);
    void RemoveListener(LevelsListener* listener);

private:
    // After a change of `changed`: the flag, the count, the listeners.
    void Changed(const LevelMask& changed);
    // Undo or Redo: one step of the history walked, the stroke ended first.
    int WalkHistory(int (LevelHistory::*step)(LevelSet&, LevelMask*));
    int Reordered(EditKind kind, int shown, const LevelSet& before);
    void UpdateModified();
    void TellLevels(const LevelMask& changed);
    void TellSavedPoint();
    void TellState();

    RomDocument& m_document;
    LevelHistory m_history;
    int32_t m_modified = 0;          // 1 while there are unsaved edits
    int32_t m_streamBits = 0;
    LevelStreamStats m_streamStats = {};
    int m_strokeLevel = -1;          // level of the open stroke, -1 when none
    LevelRecord m_strokeBefore = {};  // that level when the stroke began
    PlacementOutcome m_lastOutcome;
    int m_lastOutcomeLevel = -1;
    std::vector<LevelsListener*> m_listeners;
};

#endif
