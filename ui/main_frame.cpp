#include "ui/main_frame.h"

#include <wx/button.h>
#include <wx/dnd.h>
#include <wx/infobar.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "ui/action_bars.h"
#include "ui/app_icon.h"
#include "ui/dialog_front.h"
#include "ui/level_canvas.h"
#include "ui/level_overview.h"
#include "ui/row_costs_view.h"
#include "ui/status_texts.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"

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

}  // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_BUTTON(ID_PREV_LEVEL, MainFrame::OnPrevLevel)
    EVT_BUTTON(ID_NEXT_LEVEL, MainFrame::OnNextLevel)
    EVT_COMMAND_SCROLL(ID_LEVEL_SLIDER, MainFrame::OnLevelSlider)
    EVT_ACTIVATE(MainFrame::OnActivate)
    EVT_DPI_CHANGED(MainFrame::OnDpiChanged)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN),
      m_rowCosts(nullptr),
      m_overview(nullptr),
      m_overviewSash(nullptr),
      m_budget(nullptr),
      m_recentMenu(nullptr),
      m_infoBar(nullptr),
      m_currentKind(0),
      m_currentLevel(0),
      m_rowCostsShown(false),
      m_overviewShown(false),
      m_budgetShown(false),
      m_actions(*this)
{
    // The menus, the keys, the tool bar and the items' states come from
    // the table of actions.
    SetMenuBar(MakeActionMenuBar(&m_recentMenu));
    MakeToolBar();
    m_actions.Bind();
    m_status.Make(this);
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

    // When a dialog closes, the level view has the keys again. The hook
    // lives as long as the level view.
    auto* refocus = new FocusAfterDialogs(*m_canvas);
    m_canvas->Bind(wxEVT_DESTROY, [refocus, canvas = m_canvas](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == canvas)
            delete refocus;
    });

    // What the last run left: the recent files, the kind, the tool, the
    // views, the place. (This class's own versions: no override can run
    // while the object is being made.)
    MainFrame::ShowRecentFiles();
    MainFrame::SelectKind(wxGetApp().AppSettings().LastKind());
    RestoreViewSettings();
    RestoreWindowPlace();
    FitFirstWindow();
    BindWheelZoom();
    UpdateWindowUI();
}

MainFrame::~MainFrame()
{
    wxGetApp().FrameDestroyed(this);
}

void MainFrame::MakeToolBar()
{
    // The Tools menu's radio items again, then Undo and Redo; the tooltips
    // name the keys. The bar sits above the panel: the window grows by its
    // height and the controls keep their places.
    FillActionToolBar(CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT));
}

void MainFrame::MakeControls()
{
    m_panel = new wxPanel(this, wxID_ANY);

    m_fileCaption = new wxStaticText(m_panel, wxID_ANY, _("Editing File:"));
    // A deep path keeps its file name in view: the middle gives way.
    m_filePathText = new wxStaticText(m_panel, wxID_ANY, _("No File Loaded"), wxDefaultPosition,
                                      wxDefaultSize, wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
    m_levelText = new wxStaticText(m_panel, wxID_ANY, wxEmptyString);
    m_prevButton = new wxButton(m_panel, ID_PREV_LEVEL, "-");
    m_levelSlider = new wxSlider(m_panel, ID_LEVEL_SLIDER, 0, 0, kLevelCount - 1,
                                 wxDefaultPosition, wxDefaultSize,
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_TOP);
    m_nextButton = new wxButton(m_panel, ID_NEXT_LEVEL, "+");
    // The keys that do the same from anywhere in the window.
    m_prevButton->SetToolTip(_("Previous level (Page Up)"));
    m_nextButton->SetToolTip(_("Next level (Page Down)"));
    m_levelSlider->SetToolTip(
        _("Level shown (Page Up, Page Down, Home, End; the arrow keys on the slider)"));
    // The level view sits in a viewport that centres it in the space the
    // window gives it, and scrolls it when it is larger (zoomed in).
    m_viewport = new wxScrolledWindow(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL);
    EditorApp& app = wxGetApp();
    m_canvas = new LevelCanvas(m_viewport, wxID_ANY, app.Document(), app.Graphics());
    // The row costs and the overview are made when first shown.
    m_hLine = new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLI_HORIZONTAL);
    m_preview = new TilePreview(m_panel, wxID_ANY, app.Document(), app.Graphics());
    m_vLine = new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLI_VERTICAL);
    m_picker = new TilePicker(m_panel, wxID_ANY, app.Document(), app.Graphics());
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
    fileRow->Add(pathColumn, 1, wxEXPAND | wxLEFT, FromDIP(8));
    m_panelSizer->Add(fileRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    m_panelSizer->Add(m_levelText, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    wxBoxSizer* navigationRow = new wxBoxSizer(wxHORIZONTAL);
    navigationRow->Add(m_prevButton, 0, wxRIGHT, FromDIP(4));
    navigationRow->Add(m_levelSlider, 1, wxEXPAND, 0);
    navigationRow->Add(m_nextButton, 0, wxLEFT, FromDIP(4));
    m_panelSizer->Add(navigationRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    // The level view (centred in its viewport, with the row costs beside
    // it) and the overview: the part of the window that grows.
    m_levelRow = new wxBoxSizer(wxHORIZONTAL);
    m_viewportContent = new wxBoxSizer(wxHORIZONTAL);
    m_viewportContent->Add(m_canvas, 0, 0, 0);
    wxBoxSizer* viewportCentre = new wxBoxSizer(wxVERTICAL);
    viewportCentre->AddStretchSpacer(1);
    viewportCentre->Add(m_viewportContent, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    viewportCentre->AddStretchSpacer(1);
    m_viewport->SetSizer(viewportCentre);
    m_levelRow->Add(m_viewport, 1, wxEXPAND, 0);
    m_panelSizer->Add(m_levelRow, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    m_panelSizer->Add(m_hLine, 0, wxEXPAND | wxALL, FromDIP(8));

    wxBoxSizer* kindRow = new wxBoxSizer(wxHORIZONTAL);
    kindRow->Add(m_preview, 0, 0, 0);
    kindRow->Add(m_vLine, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    kindRow->Add(m_picker, 0, 0, 0);
    m_panelSizer->Add(kindRow, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));

    m_panel->SetSizer(m_panelSizer);

    // The info bar (InfoBar) goes above the panel when it is first needed.
    wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(frameSizer);
    UpdateViewLayout();
    frameSizer->Fit(this);
    Layout();
}

void MainFrame::ShowDocumentState()
{
    const EditorApp& app = wxGetApp();
    const wxString title = WindowTitle(app.IsRomLoaded(), app.RomPath(), app.IsModified());
    if (GetTitle() != title)
        SetTitle(title);
    m_status.ShowDocument(m_currentLevel);
    if (app.IsRomLoaded())
        m_status.ShowTool(*m_canvas);
    UpdateWindowUI();  // the items of the table: Undo's label, enabling
}

void MainFrame::ShowToolState()
{
    m_status.ShowTool(*m_canvas);
    UpdateWindowUI();
}

void MainFrame::ShowToolMessage(const wxString& message)
{
    m_status.ShowToolMessage(message);
}

void MainFrame::ShowStatusNote(const wxString& note)
{
    m_status.ShowNote(note);
}

void MainFrame::ShowPointerCell(int x, int y)
{
    m_status.ShowPointerCell(m_currentLevel, x, y);
}

bool MainFrame::IsBudgetShownAsError() const
{
    return m_status.IsBudgetShownAsError();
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

    // The outline belongs to the level it was shown on.
    if (level != m_currentLevel)
        m_canvas->SetOutlinedCells({});
    m_currentLevel = level;
    m_levelSlider->SetValue(m_currentLevel);
    m_canvas->SetLevel(m_currentLevel);
    if (m_rowCosts != nullptr)
        m_rowCosts->SetLevel(m_currentLevel);
    if (m_overview != nullptr)
        m_overview->SetShownLevel(m_currentLevel);
    m_levelText->SetLabel(wxString::Format(_("Editing Level:  %d"), m_currentLevel + 1));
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
    // A paste, a shape or a selection of the ROM before ends here.
    m_canvas->SetTool(m_canvas->Tool());
    // Repaint the kinds with the new ROM's graphics.
    m_picker->Refresh(false);
    SelectKind(0);
    // Forced: index 0 may already be shown, but from the old levels.
    GoToLevel(0, true);
    // The keys go to the level view, whatever was clicked before the load.
    m_canvas->SetFocus();
}

void MainFrame::ShowRomPath(const wxString& path)
{
    m_filePathText->SetLabel(path);
    m_filePathText->SetToolTip(path);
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
