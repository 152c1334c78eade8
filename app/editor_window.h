#ifndef PITMAZE_APP_EDITOR_WINDOW_H
#define PITMAZE_APP_EDITOR_WINDOW_H

#include <wx/string.h>

#include "rom/rom_offsets.h"

class wxWindow;

// What the application object needs of its main window, which the window
// layer implements: the parent of the commands' dialogs, the two dialogs
// the commands show, the level and kind shown, and showing the document
// and notes about it.
class EditorWindow
{
public:
    // The window itself: shown at the start, the parent of message boxes.
    virtual wxWindow* Window() = 0;

    // The File Offsets dialog over `offsets`: true when accepted, `offsets`
    // then holding the accepted values.
    virtual bool AskFileOffsets(RomOffsets& offsets) = 0;
    // The Preferences dialog over the emulator's command, the backup switch
    // and the language (Settings::Language): true when accepted, all three
    // then holding the answers.
    virtual bool AskPreferences(wxString& emulatorCommand, bool& backup, wxString& language) = 0;

    // The level (0..49) and kind (0..9) shown.
    virtual int ShownLevel() const = 0;
    virtual int ShownKind() const = 0;
    // Shows level `level`; without `force` the level already shown is not
    // rendered again.
    virtual void GoToLevel(int level, bool force) = 0;
    virtual void SelectKind(int kind) = 0;

    // A newly loaded ROM at `path`: level 1, kind 0.
    virtual void OnRomLoaded(const wxString& path) = 0;
    // The document's state: the title, Undo and Redo, the bit budget.
    virtual void ShowDocumentState() = 0;
    // The shown level again, after it was replaced.
    virtual void RefreshLevel() = 0;
    // The path of the file edited, after Save As changed it.
    virtual void ShowRomPath(const wxString& path) = 0;
    // The recent files of the settings.
    virtual void ShowRecentFiles() = 0;
    // Column, row and kind of cell (x, y) of the shown level.
    virtual void ShowPointerCell(int x, int y) = 0;
    // A note in the status bar (its first field, until the document's
    // state is shown there again).
    virtual void ShowStatusNote(const wxString& note) = 0;
    // A line in the status bar's tool field saying what a command did.
    virtual void ShowToolMessage(const wxString& message) = 0;

protected:
    ~EditorWindow() = default;
};

#endif
