#include "ui/frame_actions.h"

#include <vector>

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/about_box.h"
#include "ui/action_table.h"
#include "ui/dialog_front.h"
#include "ui/level_canvas.h"
#include "ui/level_slot_commands.h"
#include "ui/main_frame.h"
#include "ui/shortcuts_dialog.h"
#include "ui/status_texts.h"

void FrameActions::Bind()
{
    std::vector<wxAcceleratorEntry> accelerators;
    for (const Action& action : ActionTable()) {
        if (action.run) {
            m_frame.Bind(wxEVT_MENU, [this, &action](wxCommandEvent&) { OnCommand(action); },
                         action.id);
            m_frame.Bind(wxEVT_UPDATE_UI,
                         [this, &action](wxUpdateUIEvent& event) { OnUpdateUI(action, event); },
                         action.id);
        }
        // Every key of a command is an accelerator of the window, the
        // menu's own too: one path for all of them, on every system.
        for (const ActionKey& key : action.keys) {
            wxAcceleratorEntry entry;
            if (action.run && key.text != nullptr && entry.FromString(key.text)) {
                entry.Set(entry.GetFlags(), entry.GetKeyCode(), action.id);
                accelerators.push_back(entry);
            }
        }
    }
    m_frame.SetAcceleratorTable(
        wxAcceleratorTable(static_cast<int>(accelerators.size()), accelerators.data()));
    m_frame.Bind(wxEVT_CHAR_HOOK, &FrameActions::OnCharHook, this);
    m_frame.Bind(wxEVT_MENU_OPEN, &FrameActions::OnMenuOpen, this);
    m_frame.Bind(wxEVT_MENU_CLOSE, &FrameActions::OnMenuClose, this);
    m_frame.Bind(wxEVT_MENU, &FrameActions::OnRecent, this, MainFrame::ID_RECENT_FIRST,
                 MainFrame::ID_RECENT_LAST);
}

void FrameActions::OnCommand(const Action& action)
{
    // The commands guard themselves (no ROM, no selection, nothing to
    // undo), as an accelerator may reach them when their item is disabled.
    action.run(*this);
}

void FrameActions::OnUpdateUI(const Action& action, wxUpdateUIEvent& event) const
{
    if (action.enabled)
        event.Enable(action.enabled(*this));
    // A radio item is checked by checking another one.
    if (action.checked) {
        const bool checked = action.checked(*this);
        if (checked || action.item == ActionItem::Check)
            event.Check(checked);
    }
    if (action.dynamicLabel) {
        const wxString label = action.dynamicLabel(*this);
        if (m_frame.GetMenuBar()->GetLabel(action.id) != label)
            event.SetText(label);
    }
}

// Keys of the whole window, seen before the control with the focus: the
// rows that take their keys first (the level keys, the kinds' digits,
// Escape).
void FrameActions::OnCharHook(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    for (const Action& action : ActionTable()) {
        if (!action.keyRun)
            continue;
        for (const ActionKey& key : action.keys) {
            if (modifiers == key.flags && code >= key.code && code <= key.lastCode
                && action.keyRun(*this, code - key.code))
                return;
        }
    }
    event.Skip();
}

void FrameActions::OnMenuOpen(wxMenuEvent& event)
{
    m_menuOpen = true;
    event.Skip();  // the toolkit then updates the menu's items
}

void FrameActions::OnMenuClose(wxMenuEvent& event)
{
    m_menuOpen = false;
    m_frame.UpdateWindowUI();
    event.Skip();
}

void FrameActions::OnRecent(wxCommandEvent& event)
{
    wxGetApp().OpenRecentFile(static_cast<size_t>(event.GetId() - MainFrame::ID_RECENT_FIRST));
}

void FrameActions::Load()
{
    wxGetApp().LoadRom();
}

void FrameActions::Save()
{
    // A stroke still held ends first, as for Save As and Undo: the file
    // gets the whole stroke, and the rest of the drag paints nothing.
    m_frame.Canvas()->EndStroke();
    wxGetApp().SaveRom();  // a failure has already been shown to the user
}

void FrameActions::SaveAs()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().SaveRomAs();
}

void FrameActions::CalcBits()
{
    wxGetApp().ShowBitCount();
}

void FrameActions::Exit()
{
    m_frame.Close(false);
}

void FrameActions::Import()
{
    wxGetApp().ImportLevel();
}

void FrameActions::Export()
{
    wxGetApp().ExportLevel();
}

void FrameActions::AskLevel()
{
    if (!wxGetApp().IsRomLoaded())
        return;
    const int level = AskLevelNumber(&m_frame, _("Level number:"), _("Go to Level"),
                                     m_frame.CurrentLevel());
    if (level >= 0)
        m_frame.GoToLevel(level, false);
}

void FrameActions::SlotCommandOnShownLevel(SlotCommand command)
{
    m_frame.Canvas()->EndStroke();
    RunSlotCommand(&m_frame, command, m_frame.CurrentLevel());
}

void FrameActions::TestInEmulator()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().TestInEmulator();
}

void FrameActions::TestThisLevel()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().TestThisLevel();
}

void FrameActions::CreatePatch()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().CreatePatch();
}

void FrameActions::ApplyPatch()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().ApplyPatch();
}

void FrameActions::ExportPicture()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().ExportPicture();
}

void FrameActions::Undo()
{
    // A stroke still held ends here, and is the step taken back.
    m_frame.Canvas()->EndStroke();
    wxGetApp().Undo();
}

void FrameActions::Redo()
{
    m_frame.Canvas()->EndStroke();
    wxGetApp().Redo();
}

void FrameActions::Cut()
{
    if (!m_frame.Canvas()->HasSelection())
        return;
    const wxRect s = m_frame.Canvas()->Selection();
    if (!wxGetApp().CutCells(m_frame.CurrentLevel(), s.x, s.y, s.width, s.height))
        m_frame.ShowToolMessage(_("The clipboard could not be opened"));
}

void FrameActions::Copy()
{
    if (!m_frame.Canvas()->HasSelection())
        return;
    const wxRect s = m_frame.Canvas()->Selection();
    if (!wxGetApp().CopyCells(m_frame.CurrentLevel(), s.x, s.y, s.width, s.height))
        m_frame.ShowToolMessage(_("The clipboard could not be opened"));
}

void FrameActions::Paste()
{
    if (!wxGetApp().IsRomLoaded())
        return;
    CellBlock block;
    if (!wxGetApp().ReadClipboardCells(block)) {
        m_frame.ShowToolMessage(_("No cells to paste"));
        return;
    }
    m_frame.Canvas()->StartPaste(block);
}

void FrameActions::Delete()
{
    if (!m_frame.Canvas()->HasSelection())
        return;
    const wxRect s = m_frame.Canvas()->Selection();
    wxGetApp().DeleteCells(m_frame.CurrentLevel(), s.x, s.y, s.width, s.height);
}

void FrameActions::SelectAll()
{
    m_frame.Canvas()->SelectAll();
}

void FrameActions::FlipStamp(bool leftToRight)
{
    m_frame.Canvas()->FlipStamp(leftToRight);
}

void FrameActions::Preferences()
{
    wxGetApp().ShowPreferences();
}

void FrameActions::Zoom(int step)
{
    m_frame.SetZoom(m_frame.Zoom() + step);
}

void FrameActions::ActualSize()
{
    m_frame.SetZoom(1);
}

void FrameActions::ZoomToFit()
{
    m_frame.ZoomToFit();
}

void FrameActions::ToggleGrid()
{
    m_frame.ShowGrid(!m_frame.IsGridShown());
}

void FrameActions::ToggleRowCosts()
{
    m_frame.ShowRowCosts(!m_frame.AreRowCostsShown());
}

void FrameActions::ToggleBudget()
{
    m_frame.ShowBudget(!m_frame.IsBudgetShown());
}

void FrameActions::ToggleOverview()
{
    m_frame.ShowOverview(!m_frame.IsOverviewShown());
}

void FrameActions::ChooseTool(EditTool tool)
{
    m_frame.Canvas()->SetTool(tool);
    wxGetApp().AppSettings().SetLastTool(EditToolName(tool));
}

void FrameActions::Shortcuts()
{
    ShortcutsDialog dialog(&m_frame);
    BringForwardWhenShown(dialog);
    dialog.ShowModal();
}

void FrameActions::About()
{
    ShowAboutBox(&m_frame);
}

bool FrameActions::CancelToolAction()
{
    return m_frame.Canvas()->CancelToolAction();
}

bool FrameActions::StepLevel(int step)
{
    m_frame.GoToLevel(m_frame.CurrentLevel() + step, false);
    return true;
}

bool FrameActions::GoToEnd(bool last)
{
    m_frame.GoToLevel(last ? kLevelCount - 1 : 0, false);
    return true;
}

bool FrameActions::SelectKind(int kind)
{
    wxGetApp().SelectKind(kind);
    return true;
}

bool FrameActions::IsRomLoaded() const
{
    return wxGetApp().IsRomLoaded();
}

bool FrameActions::HasSelection() const
{
    return IsRomLoaded() && m_frame.Canvas()->HasSelection();
}

bool FrameActions::IsPasting() const
{
    return IsRomLoaded() && m_frame.Canvas()->IsPasting();
}

bool FrameActions::CanUndo() const
{
    return IsRomLoaded() && wxGetApp().History().CanUndo();
}

bool FrameActions::CanRedo() const
{
    return IsRomLoaded() && wxGetApp().History().CanRedo();
}

wxString FrameActions::UndoMenuLabel() const
{
    return UndoLabel(CanUndo() ? wxGetTranslation(EditKindName(wxGetApp().History().UndoKind())) : "");
}

wxString FrameActions::RedoMenuLabel() const
{
    return RedoLabel(CanRedo() ? wxGetTranslation(EditKindName(wxGetApp().History().RedoKind())) : "");
}

bool FrameActions::CanPaste() const
{
    if (!IsRomLoaded())
        return false;
    if (!m_menuOpen)
        return true;
    bool text = false;
    if (wxTheClipboard->Open()) {
        text = wxTheClipboard->IsSupported(wxDF_UNICODETEXT)
            || wxTheClipboard->IsSupported(wxDF_TEXT);
        wxTheClipboard->Close();
    }
    return text;
}

EditTool FrameActions::Tool() const
{
    return m_frame.Canvas()->Tool();
}

bool FrameActions::IsGridShown() const
{
    return m_frame.IsGridShown();
}

bool FrameActions::AreRowCostsShown() const
{
    return m_frame.AreRowCostsShown();
}

bool FrameActions::IsBudgetShown() const
{
    return m_frame.IsBudgetShown();
}

bool FrameActions::IsOverviewShown() const
{
    return m_frame.IsOverviewShown();
}
