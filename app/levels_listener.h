#ifndef PITMAZE_APP_LEVELS_LISTENER_H
#define PITMAZE_APP_LEVELS_LISTENER_H

#include "level/level_history.h"

// A view of the document's levels that keeps no copy of them: the document
// tells it which levels changed (an edit, an undo, a reorder, a load, a
// save that moved the saved point) and it reads what it shows again.
class LevelsListener
{
public:
    virtual void LevelsChanged(const LevelMask& levels) = 0;

protected:
    ~LevelsListener() = default;
};

#endif
