/*
 * Asks for a level number and carries out the slot commands through the application object. The
 * user sees levels counted from 1 while the code counts from 0, so numbers are converted only
 * where they are shown or read. A command that needs a second slot asks for it first and changes
 * levels only when it gets an answer.
 */
#include "ui/level_slot_commands.h"

#include <wx/intl.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/dialog_front.h"

int AskLevelNumber(wxWindow* parent, const wxString& message, const wxString& title,
                   int proposed)
{
    // Shown and accepted one higher than the index: a `proposed` of 4 appears as 5, and 5 left in
    // the field comes back as 4.
    wxNumberEntryDialog dialog(parent, message, wxEmptyString, title, proposed + 1, 1,
                               kLevelCount);
    BringForwardWhenShown(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    // The number is read from the dialog's field, which holds what was
    // typed however the dialog was ended.
    long number = dialog.GetValue();
    for (wxWindow* child : dialog.GetChildren()) {
        if (const auto* field = dynamic_cast<const wxSpinCtrl*>(child))
            number = field->GetValue();
    }
    return static_cast<int>(number) - 1;
}

void RunSlotCommand(wxWindow* parent, SlotCommand command, int level)
{
    EditorApp& app = wxGetApp();
    // Without a ROM it returns before any question is asked.
    if (!app.IsRomLoaded())
        return;
    const int number = level + 1;
    int slot = -1;
    switch (command) {
    case SlotCommand::MoveTo:
        slot = AskLevelNumber(parent, wxString::Format(_("Move level %d to slot (1-50):"), number),
                              _("Move Level"), level);
        // Slot 0 is a valid answer (level 1), so only the -1 of a cancelled dialog is turned away.
        if (slot >= 0)
            app.MoveLevel(level, slot);
        break;
    case SlotCommand::SwapWith:
        slot = AskLevelNumber(parent,
                              wxString::Format(_("Swap level %d with slot (1-50):"), number),
                              _("Swap Level"), level);
        if (slot >= 0)
            app.SwapLevels(level, slot);
        break;
    case SlotCommand::CopyTo:
        slot = AskLevelNumber(parent, wxString::Format(_("Copy level %d to slot (1-50):"), number),
                              _("Copy Level"), level);
        if (slot >= 0)
            app.CopyLevel(level, slot);
        break;
    case SlotCommand::Clear:
        app.ClearLevel(level);
        break;
    }
}
