#ifndef PITMAZE_UI_FRAME_ACTIONS_H
#define PITMAZE_UI_FRAME_ACTIONS_H

#include <wx/string.h>

#include "ui/edit_tool.h"
#include "ui/level_slot_commands.h"

class MainFrame;
class wxCommandEvent;
class wxKeyEvent;
class wxMenuEvent;
class wxUpdateUIEvent;
struct Action;

// What the rows of the action table do and when they are enabled, for one
// main window. The commands go to the application as the window's handlers
// always did (wxGetApp().SaveRom() and so on); they guard themselves when
// no ROM is loaded. Bind() connects the window's menus, tool bar, keys and
// update-UI events to the table.
class FrameActions
{
public:
    explicit FrameActions(MainFrame& frame) : m_frame(frame) {}

    // Binds every row of the table: its command, its update-UI event and
    // the accelerators for its keys (the menu items' own and the others).
    void Bind();

    // The commands.
    void Load();
    void Save();
    void SaveAs();
    void CalcBits();
    void Exit();
    void Import();
    void Export();
    void AskLevel();
    // Move to, Swap with, Copy to or Clear for the level shown.
    void SlotCommandOnShownLevel(SlotCommand command);
    void TestInEmulator();
    void TestThisLevel();
    void CreatePatch();
    void ApplyPatch();
    void ExportPicture();
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();
    // Mirrors the stamp of a paste; nothing without one.
    void FlipStamp(bool leftToRight);
    void Preferences();
    void Zoom(int step);
    void ActualSize();
    void ZoomToFit();
    void ToggleGrid();
    void ToggleRowCosts();
    void ToggleOverview();
    void ToggleBudget();
    // The tool chosen in the menu, the tool bar or by its key: the level
    // view's, and remembered for the next run.
    void ChooseTool(EditTool tool);
    void Shortcuts();
    void About();

    // The window's own keys; each says whether it used the key.
    bool CancelToolAction();
    bool StepLevel(int step);
    bool GoToEnd(bool last);
    bool SelectKind(int kind);

    // The states the table's items show.
    bool IsRomLoaded() const;
    bool HasSelection() const;
    bool IsPasting() const;
    bool CanUndo() const;
    bool CanRedo() const;
    wxString UndoMenuLabel() const;
    wxString RedoMenuLabel() const;
    // While the menus are open, Paste says whether the clipboard holds
    // text; closed, it stays enabled so that Ctrl+V reads the clipboard as
    // it is then (and says so when it holds no cells).
    bool CanPaste() const;
    EditTool Tool() const;
    bool IsGridShown() const;
    bool AreRowCostsShown() const;
    bool IsOverviewShown() const;
    bool IsBudgetShown() const;

private:
    void OnCommand(const Action& action);
    void OnUpdateUI(const Action& action, wxUpdateUIEvent& event) const;
    void OnCharHook(wxKeyEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnRecent(wxCommandEvent& event);

    MainFrame& m_frame;
    bool m_menuOpen = false;
};

#endif
