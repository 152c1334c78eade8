#include "ui/main_frame.h"

#include <wx/filehistory.h>
#include <wx/infobar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "app/editor_app.h"
#include "ui/level_canvas.h"
#include "ui/window_place.h"

// The window's desktop habits: the recent files of File > Open Recent, the
// place and size it had in the last run, the offer to reload a ROM changed
// on disk and the question before closing.

void MainFrame::ShowRecentFiles()
{
    while (m_recentMenu->GetMenuItemCount() > 0)
        m_recentMenu->Destroy(m_recentMenu->FindItemByPosition(0));
    // The toolkit's history makes the entries ("&1 PATH", a "&" in a path
    // kept as text), numbered from our first identifier.
    wxFileHistory& recent = wxGetApp().AppSettings().RecentHistory();
    recent.SetBaseId(ID_RECENT_FIRST);
    recent.AddFilesToMenu(m_recentMenu);
    if (recent.GetCount() == 0) {
        // TRANSLATORS: File > Open Recent when the list of recent files is empty.
        m_recentMenu->Append(ID_RECENT_FIRST, _("(none)"));
        m_recentMenu->Enable(ID_RECENT_FIRST, false);
    }
}

void MainFrame::RestoreWindowPlace()
{
    ::RestoreWindowPlace(this, wxGetApp().AppSettings().Window());
}

void MainFrame::RememberWindowPlace()
{
    Settings& settings = wxGetApp().AppSettings();
    Settings::WindowPlace place = settings.Window();
    if (::RememberWindowPlace(this, place))
        settings.SetWindow(place);
}

void MainFrame::FitToContent()
{
    // A window at its smallest size follows its content both ways (the
    // info bar shown and gone again); one the user made larger only grows
    // when the content needs more room.
    const bool smallest = GetClientSize() == GetMinClientSize();
    UpdateViewLayout();
    if (smallest && !IsMaximized() && GetClientSize() != GetMinClientSize()) {
        SetClientSize(GetMinClientSize());
        Layout();
    }
}

wxInfoBar* MainFrame::InfoBar()
{
    if (m_infoBar == nullptr) {
        // Above the panel, outside its layout; it takes room only while
        // it is shown.
        m_infoBar = new wxInfoBar(this);
        m_infoBar->AddButton(ID_RELOAD_CHANGED, _("Reload"));
        m_infoBar->Bind(wxEVT_BUTTON, &MainFrame::OnReloadChanged, this, ID_RELOAD_CHANGED);
        m_infoBar->Bind(wxEVT_BUTTON, &MainFrame::OnInfoBarClosed, this, wxID_CLOSE);
        GetSizer()->Insert(0, m_infoBar, 0, wxEXPAND, 0);
    }
    return m_infoBar;
}

void MainFrame::OfferReloadIfChanged()
{
    // A ROM moved away or deleted is told at once, edits or not: there is
    // nothing to reload, and Save As writes it from the copy in memory.
    RomDocument& document = wxGetApp().Document();
    if (document.NewGoneFromDisk()) {
        wxInfoBar* bar = InfoBar();
        if (bar->HasButtonId(ID_RELOAD_CHANGED))
            bar->RemoveButton(ID_RELOAD_CHANGED);
        wxString text = wxString::Format(_("The ROM is no longer at %s."), document.Path());
        if (document.HoldsRomBytes())
            text += " " + _("Save As writes it whole from the copy kept in memory.");
        bar->ShowMessage(text, wxICON_WARNING);
        FitToContent();
        return;
    }
    if (!wxGetApp().NewChangeOnDisk())
        return;
    if (!InfoBar()->HasButtonId(ID_RELOAD_CHANGED))
        InfoBar()->AddButton(ID_RELOAD_CHANGED, _("Reload"));
    InfoBar()->ShowMessage(_("The ROM has changed on disk since it was loaded."), wxICON_INFORMATION);
    FitToContent();
}

void MainFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (!event.GetActive())
        return;
    // Not inside the activation itself: the check may show the info bar,
    // which lays the window out again.
    CallAfter([this] { OfferReloadIfChanged(); });
}

void MainFrame::OnReloadChanged(wxCommandEvent& WXUNUSED(event))
{
    m_infoBar->Dismiss();
    FitToContent();
    // Edits made since the bar appeared are not lost without a question.
    if (wxGetApp().IsModified()
        && wxMessageBox(_("Reload the ROM from disk?\nThe changes made since the last save will "
                          "be lost."),
                        _("Reload"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this)
               != wxYES)
        return;
    wxGetApp().ReloadRom();
}

void MainFrame::OnInfoBarClosed(wxCommandEvent& event)
{
    event.Skip();  // the bar hides itself
    CallAfter([this] {
        FitToContent();
        m_canvas->SetFocus();  // the bar's button had the focus
    });
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && wxGetApp().ConfirmSaveChanges() != 0) {
        event.Veto();
        return;
    }
    RememberWindowPlace();
    Destroy();
}
