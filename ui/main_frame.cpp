#include "ui/main_frame.h"

#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/icon.h>
#include <wx/infobar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/about_box.h"
#include "ui/app_icon.h"
#include "ui/level_canvas.h"
#include "ui/shortcuts_dialog.h"
#include "ui/status_texts.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"
#include "ui/window_place.h"

namespace {

// A file dropped on the window is opened as if chosen in the load's file
// selector. The load runs after the drop has finished: its dialogs must
// not run inside the drag-and-drop handling of the windowing system.
class RomDropTarget : public wxFileDropTarget
{
public:
    bool OnDropFiles(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y),
                     const wxArrayString& files) override
    {
        if (files.empty())
            return false;
        // One ROM at a time: of several files, the first.
        wxGetApp().CallAfter([path = files[0]] { wxGetApp().LoadRomFile(path); });
        return true;
    }
};

// The status bar, with plain fields (the texts are short; one that
// ellipsizes measures its text on every change). The toolkit's own paints
// a field at once whenever its text changes; this one leaves the field to
// be painted with the rest of the window, so that a stroke, whose every
// cell changes the pointer field and the bit count, does not pay for up to
// three extra paints a cell.
class QuietStatusBar : public wxStatusBar
{
public:
    explicit QuietStatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY, 0) {}

protected:
    void DoUpdateStatusText(int number) override
    {
        wxRect field;
        if (GetFieldRect(number, field))
            Refresh(true, &field);
    }
};

}  // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_MENU(ID_LOAD, MainFrame::OnLoad)
    EVT_MENU(ID_SAVE, MainFrame::OnSave)
    EVT_MENU(ID_CALC_BITS, MainFrame::OnCalcBits)
    EVT_MENU(ID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_IMPORT, MainFrame::OnImport)
    EVT_MENU(ID_EXPORT, MainFrame::OnExport)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_BUTTON(ID_PREV_LEVEL, MainFrame::OnPrevLevel)
    EVT_BUTTON(ID_NEXT_LEVEL, MainFrame::OnNextLevel)
    EVT_COMMAND_SCROLL(ID_LEVEL_SLIDER, MainFrame::OnLevelSlider)
    EVT_MENU(ID_UNDO, MainFrame::OnUndo)
    EVT_MENU(ID_REDO, MainFrame::OnRedo)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_MENU(ID_SAVE_AS, MainFrame::OnSaveAs)
    EVT_MENU_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, MainFrame::OnRecent)
    EVT_MENU(wxID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(ID_GO_TO_LEVEL, MainFrame::OnGoToLevel)
    EVT_MENU(ID_TEST_EMULATOR, MainFrame::OnTestEmulator)
    EVT_MENU(ID_SHORTCUTS, MainFrame::OnShortcuts)
    EVT_ACTIVATE(MainFrame::OnActivate)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, id, title, pos, size,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN),
      m_recentMenu(nullptr),
      m_infoBar(nullptr),
      m_currentKind(0),
      m_currentLevel(0)
{
    MakeMenuBar();
    MakeStatusBar();
    MakeControls();
    SetTitle("Pitmaze");
    DoLayout();

    // Every ROM holds the same 50 levels; arrows move one, pages five.
    m_levelSlider->SetRange(0, kLevelCount - 1);
    m_levelSlider->SetPageSize(5);
    m_levelSlider->SetValue(0);

    // Nothing to navigate until a ROM is loaded.
    m_levelSlider->Enable(false);
    m_prevButton->Enable(false);
    m_nextButton->Enable(false);

    SetIcons(AppIconBundle());  // the same figure at every size

    SetDropTarget(new RomDropTarget);

    // What the last run left: the recent files, the kind, the place.
    ShowRecentFiles();
    SelectKind(wxGetApp().AppSettings().LastKind());
    RestoreWindowPlace();
}

MainFrame::~MainFrame()
{
    wxGetApp().FrameDestroyed(this);
}

void MainFrame::MakeMenuBar()
{
    wxMenu* fileMenu = new wxMenu;
    fileMenu->Append(ID_LOAD, "L&oad File\tCtrl+O");
    m_recentMenu = new wxMenu;
    fileMenu->AppendSubMenu(m_recentMenu, "Open &Recent");
    fileMenu->Append(ID_SAVE, "&Save File\tCtrl+S");
    fileMenu->Append(ID_SAVE_AS, wxString::FromUTF8("Save &As\xE2\x80\xA6\tCtrl+Shift+S"));
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_CALC_BITS, "&Calculate Bits Used\tCtrl+C");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_EXIT, "E&xit\tCtrl+X");

    wxMenu* levelMenu = new wxMenu;
    levelMenu->Append(ID_IMPORT, "&Import Level\tCtrl+I");
    levelMenu->Append(ID_EXPORT, "&Export Level\tCtrl+E");
    levelMenu->AppendSeparator();
    levelMenu->Append(ID_GO_TO_LEVEL, wxString::FromUTF8("&Go to Level\xE2\x80\xA6\tCtrl+L"));
    levelMenu->Append(ID_TEST_EMULATOR, "&Test in Emulator\tF5");

    // Unlike the other items, Undo and Redo are disabled while there is
    // nothing to take back or apply again (ShowDocumentState).
    wxMenu* editMenu = new wxMenu;
    editMenu->Append(ID_UNDO, UndoLabel(wxEmptyString));
    editMenu->Append(ID_REDO, RedoLabel(wxEmptyString));
    editMenu->Enable(ID_UNDO, false);
    editMenu->Enable(ID_REDO, false);
    editMenu->AppendSeparator();
    editMenu->Append(wxID_PREFERENCES, wxString::FromUTF8("&Preferences\xE2\x80\xA6"));
    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(ID_SHORTCUTS, "&Keyboard Shortcuts");
    helpMenu->Append(wxID_ABOUT, "&About Pitmaze");

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(levelMenu, "&Level");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);
}

void MainFrame::MakeStatusBar()
{
    // Bit budget, the shown level's share, the cell under the pointer.
    // Field widths in proportion to their longest usual texts ("28293 of
    // 44048 bits, 64%", "Level 50: 1301 bits", "Cell 27, 13: Player").
    // The menus' help is not shown there (the items have none, and it would
    // blank the budget while a menu is open).
    wxStatusBar* statusBar = new QuietStatusBar(this);
    const int statusWidths[STATUS_FIELDS] = {-18, -11, -14};
    statusBar->SetFieldsCount(STATUS_FIELDS, statusWidths);
    SetStatusBar(statusBar);
    SetStatusBarPane(-1);
}

void MainFrame::MakeControls()
{
    m_panel = new wxPanel(this, wxID_ANY);

    m_fileCaption = new wxStaticText(m_panel, wxID_ANY, "Editing File:");
    // A deep path keeps its file name in view: the middle gives way.
    m_filePathText = new wxStaticText(m_panel, wxID_ANY, "No File Loaded", wxDefaultPosition,
                                      wxDefaultSize, wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    m_levelText = new wxStaticText(m_panel, wxID_ANY, wxEmptyString);
    m_prevButton = new wxButton(m_panel, ID_PREV_LEVEL, "-");
    m_levelSlider = new wxSlider(m_panel, ID_LEVEL_SLIDER, 0, 0, kLevelCount - 1,
                                 wxDefaultPosition, wxDefaultSize,
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_TOP);
    m_nextButton = new wxButton(m_panel, ID_NEXT_LEVEL, "+");
    m_canvas = new LevelCanvas(m_panel, wxID_ANY);
    m_hLine = new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLI_HORIZONTAL);
    m_preview = new TilePreview(m_panel, wxID_ANY);
    m_vLine = new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLI_VERTICAL);
    m_picker = new TilePicker(m_panel, wxID_ANY);
}

void MainFrame::DoLayout()
{
    m_panelSizer = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* fileRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* captionColumn = new wxBoxSizer(wxVERTICAL);
    captionColumn->Add(m_fileCaption, 0, wxALIGN_RIGHT, 0);
    fileRow->Add(captionColumn, 0, wxEXPAND, 0);
    wxBoxSizer* pathColumn = new wxBoxSizer(wxVERTICAL);
    pathColumn->Add(m_filePathText, 0, wxEXPAND, 0);
    fileRow->Add(pathColumn, 1, wxEXPAND | wxLEFT, 8);
    m_panelSizer->Add(fileRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    m_panelSizer->Add(m_levelText, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 8);

    wxBoxSizer* navigationRow = new wxBoxSizer(wxHORIZONTAL);
    navigationRow->Add(m_prevButton, 0, wxRIGHT, 4);
    navigationRow->Add(m_levelSlider, 1, wxEXPAND, 0);
    navigationRow->Add(m_nextButton, 0, wxLEFT, 4);
    m_panelSizer->Add(navigationRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    m_panelSizer->Add(m_canvas, 0, wxLEFT | wxRIGHT, 8);
    m_panelSizer->Add(m_hLine, 0, wxEXPAND | wxALL, 8);

    wxBoxSizer* kindRow = new wxBoxSizer(wxHORIZONTAL);
    kindRow->Add(m_preview, 0, 0, 0);
    kindRow->Add(m_vLine, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    kindRow->Add(m_picker, 0, 0, 0);
    m_panelSizer->Add(kindRow, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    m_panel->SetSizer(m_panelSizer);

    // The info bar sits above the panel, outside its layout, and takes
    // room only while it is shown.
    m_infoBar = new wxInfoBar(this);
    m_infoBar->AddButton(ID_RELOAD_CHANGED, "Reload");
    m_infoBar->Bind(wxEVT_BUTTON, &MainFrame::OnReloadChanged, this, ID_RELOAD_CHANGED);
    m_infoBar->Bind(wxEVT_BUTTON, &MainFrame::OnInfoBarClosed, this, wxID_CLOSE);

    wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_infoBar, 0, wxEXPAND, 0);
    frameSizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(frameSizer);
    frameSizer->Fit(this);
    Layout();
}

void MainFrame::GoToLevel(int level, bool force)
{
    if (!wxGetApp().IsRomLoaded())
        return;
    if (level < 0)
        level = 0;
    if (level > kLevelCount - 1)
        level = kLevelCount - 1;
    if (!force && level == m_currentLevel)
        return;

    m_currentLevel = level;
    m_levelSlider->SetValue(m_currentLevel);
    m_canvas->SetLevel(m_currentLevel);
    m_levelText->SetLabel(wxString::Format("Editing Level:  %d", m_currentLevel + 1));
    // The level text is centred: place it again for its new width.
    m_panelSizer->Layout();
    ShowDocumentState();
}

void MainFrame::RefreshLevel()
{
    m_canvas->SetLevel(m_currentLevel);
}

void MainFrame::SelectKind(int kind)
{
    m_currentKind = kind;
    m_preview->SetKind(kind);
    m_canvas->SetKind(kind);
}

void MainFrame::OnRomLoaded(const wxString& path)
{
    m_filePathText->SetLabel(path);
    m_filePathText->SetToolTip(path);
    m_prevButton->Enable(true);
    m_nextButton->Enable(true);
    m_levelSlider->Enable(true);
    // Repaint the kinds with the new ROM's graphics.
    m_picker->Refresh(false);
    SelectKind(0);
    // Forced: index 0 may already be shown, but from the old levels.
    GoToLevel(0, true);
}

void MainFrame::ShowDocumentState()
{
    const EditorApp& app = wxGetApp();
    const bool loaded = app.IsRomLoaded();
    const wxString title = WindowTitle(loaded, app.RomPath(), app.IsModified());
    if (GetTitle() != title)
        SetTitle(title);

    wxMenuBar* bar = GetMenuBar();
    const LevelHistory& history = app.History();
    const bool canUndo = loaded && history.CanUndo();
    const bool canRedo = loaded && history.CanRedo();
    bar->SetLabel(ID_UNDO, UndoLabel(canUndo ? EditKindName(history.UndoKind()) : ""));
    bar->SetLabel(ID_REDO, RedoLabel(canRedo ? EditKindName(history.RedoKind()) : ""));
    bar->Enable(ID_UNDO, canUndo);
    bar->Enable(ID_REDO, canRedo);

    if (!loaded) {
        for (int field = 0; field < STATUS_FIELDS; ++field)
            SetStatusText(wxEmptyString, field);
        return;
    }
    SetStatusText(BitBudgetText(app.StreamBits(), app.CapacityBits()),
                  STATUS_BUDGET);
    SetStatusText(LevelShareText(m_currentLevel, app.LevelBits(m_currentLevel)),
                  STATUS_LEVEL);
}

void MainFrame::ShowPointerCell(int x, int y)
{
    const EditorApp& app = wxGetApp();
    wxString text;
    if (app.IsRomLoaded() && x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows)
        text = PointerText(x, y, app.Levels().CellCodeAt(m_currentLevel, x, y));
    if (GetStatusBar()->GetStatusText(STATUS_POINTER) != text)
        SetStatusText(text, STATUS_POINTER);
}

void MainFrame::ShowRomPath(const wxString& path)
{
    m_filePathText->SetLabel(path);
    m_filePathText->SetToolTip(path);
}

void MainFrame::ShowRecentFiles()
{
    while (m_recentMenu->GetMenuItemCount() > 0)
        m_recentMenu->Destroy(m_recentMenu->FindItemByPosition(0));
    const std::vector<wxString>& recent = wxGetApp().AppSettings().RecentFiles();
    int id = ID_RECENT_FIRST;
    for (const wxString& path : recent) {
        if (id > ID_RECENT_LAST)
            break;
        // A "&" in a path is text, not a mnemonic.
        wxString label = path;
        label.Replace("&", "&&");
        m_recentMenu->Append(id, wxString::Format("&%d ", id - ID_RECENT_FIRST + 1) + label);
        ++id;
    }
    if (recent.empty()) {
        m_recentMenu->Append(ID_RECENT_FIRST, "(none)");
        m_recentMenu->Enable(ID_RECENT_FIRST, false);
    }
}

void MainFrame::RestoreWindowPlace()
{
    const Settings::WindowPlace& place = wxGetApp().AppSettings().Window();
    if (!place.known)
        return;
    wxRect rect(place.x, place.y, place.width, place.height);
    if (!HasFlag(wxRESIZE_BORDER))
        rect.SetSize(GetSize());  // the content decides the size
    SetSize(PlaceOnScreens(rect, ScreenAreas()));
    if (place.maximised && HasFlag(wxMAXIMIZE_BOX))
        Maximize(true);
}

void MainFrame::RememberWindowPlace()
{
    Settings& settings = wxGetApp().AppSettings();
    Settings::WindowPlace place = settings.Window();
    if (IsIconized())
        return;  // its place now says nothing
    place.maximised = IsMaximized();
    if (!place.maximised || !place.known) {
        const wxRect rect = GetRect();
        place.x = rect.x;
        place.y = rect.y;
        place.width = rect.width;
        place.height = rect.height;
    }
    settings.SetWindow(place);
}

void MainFrame::FitToContent()
{
    GetSizer()->Fit(this);
    Layout();
}

void MainFrame::OfferReloadIfChanged()
{
    if (!wxGetApp().NewChangeOnDisk())
        return;
    m_infoBar->ShowMessage("The ROM has changed on disk since it was loaded.", wxICON_INFORMATION);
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
        && wxMessageBox("Reload the ROM from disk?\nThe changes made since the last save will "
                        "be lost.",
                        "Reload", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this)
               != wxYES)
        return;
    wxGetApp().ReloadRom();
}

void MainFrame::OnInfoBarClosed(wxCommandEvent& event)
{
    event.Skip();  // the bar hides itself
    CallAfter([this] { FitToContent(); });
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

// Each menu command is one operation of the document; the commands guard
// themselves when no ROM is loaded.
void MainFrame::OnLoad(wxCommandEvent& WXUNUSED(event))
{
    wxGetApp().LoadRom();
}

void MainFrame::OnSave(wxCommandEvent& WXUNUSED(event))
{
    wxGetApp().SaveRom();  // a failure has already been shown to the user
}

void MainFrame::OnCalcBits(wxCommandEvent& WXUNUSED(event))
{
    wxGetApp().ShowBitCount();
}

void MainFrame::OnImport(wxCommandEvent& WXUNUSED(event))
{
    wxGetApp().ImportLevel();
}

void MainFrame::OnExport(wxCommandEvent& WXUNUSED(event))
{
    wxGetApp().ExportLevel();
}

void MainFrame::OnExit(wxCommandEvent& WXUNUSED(event))
{
    Close(false);
}

void MainFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    ShowAboutBox(this);
}

void MainFrame::OnSaveAs(wxCommandEvent& WXUNUSED(event))
{
    m_canvas->EndStroke();
    wxGetApp().SaveRomAs();
}

void MainFrame::OnRecent(wxCommandEvent& event)
{
    wxGetApp().OpenRecentFile(static_cast<size_t>(event.GetId() - ID_RECENT_FIRST));
}

void MainFrame::OnPreferences(wxCommandEvent& WXUNUSED(event))
{
    wxGetApp().ShowPreferences();
}

void MainFrame::OnTestEmulator(wxCommandEvent& WXUNUSED(event))
{
    m_canvas->EndStroke();
    wxGetApp().TestInEmulator();
}

void MainFrame::OnShortcuts(wxCommandEvent& WXUNUSED(event))
{
    ShortcutsDialog dialog(this);
    dialog.ShowModal();
}

void MainFrame::OnGoToLevel(wxCommandEvent& WXUNUSED(event))
{
    if (!wxGetApp().IsRomLoaded())
        return;
    wxNumberEntryDialog dialog(this, "Level number:", wxEmptyString, "Go to Level",
                               m_currentLevel + 1, 1, kLevelCount);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The number is read from the dialog's field, which holds what was
    // typed however the dialog was ended.
    long number = dialog.GetValue();
    for (wxWindow* child : dialog.GetChildren()) {
        if (const auto* field = dynamic_cast<const wxSpinCtrl*>(child))
            number = field->GetValue();
    }
    GoToLevel(static_cast<int>(number) - 1, false);
}

void MainFrame::OnPrevLevel(wxCommandEvent& WXUNUSED(event))
{
    GoToLevel(m_currentLevel - 1, false);
}

void MainFrame::OnNextLevel(wxCommandEvent& WXUNUSED(event))
{
    GoToLevel(m_currentLevel + 1, false);
}

void MainFrame::OnLevelSlider(wxScrollEvent& event)
{
    GoToLevel(event.GetPosition(), false);
}

void MainFrame::OnUndo(wxCommandEvent& WXUNUSED(event))
{
    // A stroke still held ends here, and is the step taken back.
    m_canvas->EndStroke();
    wxGetApp().Undo();
}

void MainFrame::OnRedo(wxCommandEvent& WXUNUSED(event))
{
    m_canvas->EndStroke();
    wxGetApp().Redo();
}

// Keys of the whole window, seen before the control with the focus: Page
// Up / Page Down the previous / next level, Home / End the first / last
// (the slider would otherwise move five levels or to its ends), 0-9 the
// kind to paint, and Ctrl+Y as a second Redo.
void MainFrame::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_CONTROL && (key == 'Y' || key == 'y')) {
        if (GetMenuBar()->IsEnabled(ID_REDO)) {
            m_canvas->EndStroke();
            wxGetApp().Redo();
        }
        return;
    }
    if (modifiers == wxMOD_NONE) {
        switch (key) {
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            GoToLevel(m_currentLevel - 1, false);
            return;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            GoToLevel(m_currentLevel + 1, false);
            return;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            GoToLevel(0, false);
            return;
        case WXK_END:
        case WXK_NUMPAD_END:
            GoToLevel(kLevelCount - 1, false);
            return;
        default:
            break;
        }
        int kind = -1;
        if (key >= '0' && key <= '9')
            kind = key - '0';
        else if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
            kind = key - WXK_NUMPAD0;
        if (kind >= 0) {
            // Like a click on the picker, also before a ROM is loaded.
            wxGetApp().SelectKind(kind);
            return;
        }
    }
    event.Skip();
}
