#ifndef PITMAZE_DOCUMENT_LEVELS_LISTENER_H
#define PITMAZE_DOCUMENT_LEVELS_LISTENER_H

#include "level/level_history.h"

// A view of the document that keeps no copy of it: the editing session
// tells it what changed and it reads what it shows again. LevelsChanged
// names the levels whose cells changed (an edit, an undo, a reorder; all
// of them after a load); SavedPointChanged says only that the levels as
// saved moved (a save: which levels differ from the file, the modified
// flag); StateChanged that the rest of the session's state moved (the
// modified flag, the history, an open stroke), with no level changed.
class LevelsListener
{
public:
    virtual void LevelsChanged(const LevelMask& levels) = 0;
    virtual void SavedPointChanged() {}
    virtual void StateChanged() {}

protected:
    ~LevelsListener() = default;
};

#endif
