#ifndef PITMAZE_UI_LEVEL_SLOT_COMMANDS_H
#define PITMAZE_UI_LEVEL_SLOT_COMMANDS_H

#include <wx/string.h>

class wxWindow;

// The commands on one level's slot, the same from the Level menu (for the
// level shown) and from the overview's context menu (for the thumbnail it
// was opened on).
enum class SlotCommand { MoveTo, SwapWith, CopyTo, Clear };

// Asks for a level number from 1 to 50 in a number field, proposing
// `proposed` (0..49); the index 0..49 chosen, or -1 when the user cancels.
// Go to Level and the slot commands ask with it.
int AskLevelNumber(wxWindow* parent, const wxString& message, const wxString& title,
                   int proposed);

// Runs `command` on level `level` through the application: Move to, Swap
// with and Copy to first ask for the other slot (nothing happens when the
// user cancels); Clear asks nothing. Each change is one undo step.
void RunSlotCommand(wxWindow* parent, SlotCommand command, int level);

#endif
