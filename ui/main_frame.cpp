#include "ui/main_frame.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dc.h>
#include <wx/dnd.h>
#include <wx/filehistory.h>
#include <wx/icon.h>
#include <wx/infobar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/editor_app.h"
#include "level/geometry.h"
#include "level/level_codec.h"
#include "ui/about_box.h"
#include "ui/app_icon.h"
#include "ui/budget_status_bar.h"
#include "ui/edit_tool.h"
#include "ui/level_canvas.h"
#include "ui/shortcuts_dialog.h"
#include "ui/level_overview.h"
#include "ui/row_costs_view.h"
#include "ui/status_texts.h"
#include "ui/tile_picker.h"
#include "ui/tile_preview.h"
#include "ui/tool_icons.h"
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

constexpr int kBudgetFieldMargin = 16;  // the field's border and padding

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
    EVT_MENU_RANGE(ID_TOOL_BRUSH, ID_TOOL_SELECT, MainFrame::OnTool)
    EVT_MENU(ID_CUT, MainFrame::OnCut)
    EVT_MENU(ID_COPY, MainFrame::OnCopy)
    EVT_MENU(ID_PASTE, MainFrame::OnPaste)
    EVT_MENU(ID_DELETE, MainFrame::OnDelete)
    EVT_MENU(ID_SELECT_ALL, MainFrame::OnSelectAll)
    EVT_MENU_OPEN(MainFrame::OnMenuOpen)
    EVT_MENU_CLOSE(MainFrame::OnMenuClose)
    EVT_MENU(ID_SAVE_AS, MainFrame::OnSaveAs)
    EVT_MENU_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, MainFrame::OnRecent)
    EVT_MENU(wxID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(ID_GO_TO_LEVEL, MainFrame::OnGoToLevel)
    EVT_MENU(ID_TEST_EMULATOR, MainFrame::OnTestEmulator)
    EVT_MENU(ID_SHORTCUTS, MainFrame::OnShortcuts)
    EVT_ACTIVATE(MainFrame::OnActivate)
    EVT_MENU(ID_ZOOM_IN, MainFrame::OnZoomIn)
    EVT_MENU(ID_ZOOM_OUT, MainFrame::OnZoomOut)
    EVT_MENU(ID_ACTUAL_SIZE, MainFrame::OnActualSize)
    EVT_MENU(ID_SHOW_GRID, MainFrame::OnShowGrid)
    EVT_MENU(ID_SHOW_ROW_COSTS, MainFrame::OnShowRowCosts)
    EVT_MENU(ID_OVERVIEW, MainFrame::OnOverview)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN),
      m_recentMenu(nullptr),
      m_infoBar(nullptr),
      m_currentKind(0),
      m_currentLevel(0),
      m_rowCostsShown(false),
      m_overviewShown(false),
      m_budgetCapacity(-1)
{
    MakeMenuBar();
    MakeToolBar();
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

    // What the last run left: the recent files, the kind, the tool, the
    // views, the place.
    ShowRecentFiles();
    SelectKind(wxGetApp().AppSettings().LastKind());
    RestoreViewSettings();
    RestoreWindowPlace();
}

void MainFrame::ChooseTool(EditTool tool)
{
    m_canvas->SetTool(tool);
    wxGetApp().AppSettings().SetLastTool(EditToolName(tool));
}

void MainFrame::RestoreViewSettings()
{
    const Settings& settings = wxGetApp().AppSettings();
    for (int index = 0; index < kEditToolCount; ++index) {
        const EditTool tool = static_cast<EditTool>(index);
        if (EditToolName(tool) == settings.LastTool())
            m_canvas->SetTool(tool);
    }
    // Copied first: each of the calls below stores its own value again.
    const int zoom = settings.Zoom() / kSmallCellPixels;
    const bool grid = settings.GridShown();
    const bool rowCosts = settings.RowCostsShown();
    const bool overview = settings.OverviewShown();
    SetZoom(zoom);
    ShowGrid(grid);
    ShowRowCosts(rowCosts);
    if (overview) {
        ShowOverview(true);
        m_canvas->SetFocus();  // the level view keeps the keys at start-up
    }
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
    fileMenu->Append(ID_CALC_BITS, "&Calculate Bits Used\tCtrl+B");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_EXIT, "E&xit\tCtrl+Q");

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
    // The clipboard items act on the level view's selection (Paste on the
    // clipboard's text) and are enabled when they can (ShowToolState).
    editMenu->AppendSeparator();
    editMenu->Append(ID_CUT, "Cu&t\tCtrl+X");
    editMenu->Append(ID_COPY, "&Copy\tCtrl+C");
    editMenu->Append(ID_PASTE, "&Paste\tCtrl+V");
    editMenu->Append(ID_DELETE, "&Delete\tDel");
    editMenu->AppendSeparator();
    editMenu->Append(ID_SELECT_ALL, "Select &All\tCtrl+A");
    for (int id : {ID_CUT, ID_COPY, ID_PASTE, ID_DELETE, ID_SELECT_ALL})
        editMenu->Enable(id, false);
    editMenu->AppendSeparator();
    editMenu->Append(wxID_PREFERENCES, wxString::FromUTF8("&Preferences\xE2\x80\xA6"));

    wxMenu* toolsMenu = new wxMenu;
    for (int tool = 0; tool < kEditToolCount; ++tool)
        toolsMenu->AppendRadioItem(ID_TOOL_BRUSH + tool,
                                   EditToolMenuLabel(static_cast<EditTool>(tool)));

    wxMenu* helpMenu = new wxMenu;
    helpMenu->Append(ID_SHORTCUTS, "&Keyboard Shortcuts");
    helpMenu->Append(wxID_ABOUT, "&About Pitmaze");

    // Ctrl+= zooms in as well (OnCharHook): the same key as "+" without Shift.
    wxMenu* viewMenu = new wxMenu;
    viewMenu->Append(ID_ZOOM_IN, "Zoom &In\tCtrl++");
    viewMenu->Append(ID_ZOOM_OUT, "Zoom &Out\tCtrl+-");
    viewMenu->Append(ID_ACTUAL_SIZE, "&Actual Size\tCtrl+0");
    viewMenu->AppendSeparator();
    viewMenu->AppendCheckItem(ID_SHOW_GRID, "Show &Grid\tCtrl+G");
    viewMenu->AppendCheckItem(ID_SHOW_ROW_COSTS, "Show &Row Costs\tCtrl+R");
    viewMenu->AppendCheckItem(ID_OVERVIEW, "Level &Overview\tF2");

    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(viewMenu, "&View");
    menuBar->Append(levelMenu, "&Level");
    menuBar->Append(toolsMenu, "&Tools");
    menuBar->Append(helpMenu, "&Help");
    SetMenuBar(menuBar);
}

void MainFrame::MakeToolBar()
{
    // The Tools menu's radio items again, then Undo and Redo; the tooltips
    // name the keys. The bar sits above the panel: the window grows by its
    // height and the controls keep their places.
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    for (int index = 0; index < kEditToolCount; ++index) {
        const EditTool tool = static_cast<EditTool>(index);
        bar->AddRadioTool(ID_TOOL_BRUSH + index, EditToolName(tool), ToolIcon(tool),
                          wxBitmapBundle(),
                          EditToolName(tool) + " (" + EditToolKey(tool) + ")");
    }
    bar->AddSeparator();
    bar->AddTool(ID_UNDO, "Undo", UndoIcon(), "Undo (Ctrl+Z)");
    bar->AddTool(ID_REDO, "Redo", RedoIcon(), "Redo (Ctrl+Shift+Z)");
    bar->EnableTool(ID_UNDO, false);
    bar->EnableTool(ID_REDO, false);
    bar->Realize();
}

void MainFrame::MakeStatusBar()
{
    // Bit budget, the shown level's share, the cell under the pointer, the
    // tool and the level's guards. The budget field as wide as its longest
    // text (SizeBudgetField); the others in proportion to their longest
    // usual texts ("Level 50: 1301 bits", "Cell 27, 13: Player", "Select:
    // 28 x 14 cells", "Guards: 7 of 7 (1 replaced)").
    // The menus' help is not shown there (the items have none, and it would
    // blank the budget while a menu is open).
    wxStatusBar* statusBar = NewBudgetStatusBar(this);
    const int statusWidths[STATUS_FIELDS] = {-18, -11, -13, -13, -15};
    statusBar->SetFieldsCount(STATUS_FIELDS, statusWidths);
    SetStatusBar(statusBar);
    SetStatusBarPane(-1);
    SizeBudgetField(0);
}

void MainFrame::SizeBudgetField(int64_t capacity)
{
    if (capacity == m_budgetCapacity)
        return;
    m_budgetCapacity = capacity;
    // The longest texts: the longest stream there can be, over the
    // capacity, and a full range; before a load, six-digit numbers.
    wxStatusBar* statusBar = GetStatusBar();
    const int64_t room = capacity > 0 ? capacity : 888888;
    int width = 0;
    for (const int64_t bits : {int64_t{kMaxStreamBits}, room}) {
        width = std::max(width, statusBar->GetTextExtent(BitBudgetText(bits, room)).x);
    }
    const int statusWidths[STATUS_FIELDS] = {width + kBudgetFieldMargin, -11, -13, -13, -15};
    statusBar->SetStatusWidths(STATUS_FIELDS, statusWidths);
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
    // The level view sits in a viewport that centres it in the space the
    // window gives it, and scrolls it when it is larger (zoomed in).
    m_viewport = new wxScrolledWindow(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL);
    m_canvas = new LevelCanvas(m_viewport, wxID_ANY);
    EditorApp& app = wxGetApp();
    m_rowCosts = new RowCostsView(m_viewport, wxID_ANY, app.Session());
    m_rowCosts->Hide();
    m_overview = new LevelOverview(
        m_panel, wxID_ANY, app.Session(), app.Graphics(), [this](int level) { GoToLevel(level, false); },
        [this] { m_canvas->SetFocus(); });
    m_overview->Hide();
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
    fileRow->Add(pathColumn, 1, wxEXPAND | wxLEFT, 8);
    m_panelSizer->Add(fileRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    m_panelSizer->Add(m_levelText, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 8);

    wxBoxSizer* navigationRow = new wxBoxSizer(wxHORIZONTAL);
    navigationRow->Add(m_prevButton, 0, wxRIGHT, 4);
    navigationRow->Add(m_levelSlider, 1, wxEXPAND, 0);
    navigationRow->Add(m_nextButton, 0, wxLEFT, 4);
    m_panelSizer->Add(navigationRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    // The level view (centred in its viewport, with the row costs beside
    // it) and the overview: the part of the window that grows.
    wxBoxSizer* levelRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* viewportContent = new wxBoxSizer(wxHORIZONTAL);
    viewportContent->Add(m_canvas, 0, 0, 0);
    viewportContent->Add(m_rowCosts, 0, wxLEFT, 4);
    wxBoxSizer* viewportCentre = new wxBoxSizer(wxVERTICAL);
    viewportCentre->AddStretchSpacer(1);
    viewportCentre->Add(viewportContent, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    viewportCentre->AddStretchSpacer(1);
    m_viewport->SetSizer(viewportCentre);
    levelRow->Add(m_viewport, 1, wxEXPAND, 0);
    levelRow->Add(m_overview, 0, wxEXPAND | wxLEFT, 8);
    m_panelSizer->Add(levelRow, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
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
    UpdateViewLayout();
    frameSizer->Fit(this);
    Layout();
}

void MainFrame::UpdateViewLayout()
{
    const int cell = m_canvas->CellPixels();
    // The level view's border, around its client area.
    const wxSize border = m_canvas->GetSize() - m_canvas->GetClientSize();
    m_rowCosts->SetRowGeometry(cell, border.y / 2);
    // At least the whole level at 16 pixels a cell with what is beside it;
    // larger zooms scroll within that.
    wxSize least(kMapColumns * kSmallCellPixels + border.x, kMapRows * kSmallCellPixels + border.y);
    if (m_rowCostsShown) {
        least.x += 4 + m_rowCosts->GetSize().x;
        // Its height at 16 pixels a row.
        least.y = std::max(least.y,
                           m_rowCosts->GetSize().y - kMapRows * (cell - kSmallCellPixels));
    }
    m_viewport->SetMinSize(least);
    m_viewport->SetScrollRate(cell, cell);
    m_viewport->FitInside();
    m_viewport->Layout();

    wxSizer* frameSizer = GetSizer();
    if (frameSizer == nullptr)
        return;
    // The window never smaller than its content; grown when it has become
    // larger.
    const wxSize fitting = frameSizer->ComputeFittingClientSize(this);
    SetMinClientSize(fitting);
    const wxSize client = GetClientSize();
    if (client.x < fitting.x || client.y < fitting.y)
        SetClientSize(wxSize(std::max(client.x, fitting.x), std::max(client.y, fitting.y)));
    Layout();
    m_viewport->FitInside();
}

bool MainFrame::IsBudgetShownAsError() const
{
    return IsBudgetShownOver(GetStatusBar());
}

void MainFrame::SetZoom(int zoom)
{
    m_canvas->SetZoom(zoom);
    UpdateViewLayout();
    wxGetApp().AppSettings().SetZoom(m_canvas->Zoom() * kSmallCellPixels);
}

int MainFrame::Zoom() const
{
    return m_canvas->Zoom();
}

void MainFrame::ShowGrid(bool show)
{
    GetMenuBar()->Check(ID_SHOW_GRID, show);
    m_canvas->SetShowGrid(show);
    wxGetApp().AppSettings().SetGridShown(show);
}

bool MainFrame::IsGridShown() const
{
    return m_canvas->IsGridShown();
}

void MainFrame::ShowRowCosts(bool show)
{
    m_rowCostsShown = show;
    GetMenuBar()->Check(ID_SHOW_ROW_COSTS, show);
    m_rowCosts->Show(show);
    UpdateViewLayout();
    wxGetApp().AppSettings().SetRowCostsShown(show);
}

void MainFrame::ShowOverview(bool show)
{
    m_overviewShown = show;
    GetMenuBar()->Check(ID_OVERVIEW, show);
    m_overview->Show(show);
    UpdateViewLayout();
    wxGetApp().AppSettings().SetOverviewShown(show);
    if (show)
        m_overview->FocusShownLevel();
    else if (m_overview->HasFocus())
        m_canvas->SetFocus();
}

void MainFrame::OnZoomIn(wxCommandEvent& WXUNUSED(event))
{
    SetZoom(Zoom() + 1);
}

void MainFrame::OnZoomOut(wxCommandEvent& WXUNUSED(event))
{
    SetZoom(Zoom() - 1);
}

void MainFrame::OnActualSize(wxCommandEvent& WXUNUSED(event))
{
    SetZoom(1);
}

void MainFrame::OnShowGrid(wxCommandEvent& event)
{
    ShowGrid(event.IsChecked());
}

void MainFrame::OnShowRowCosts(wxCommandEvent& event)
{
    ShowRowCosts(event.IsChecked());
}

void MainFrame::OnOverview(wxCommandEvent& event)
{
    ShowOverview(event.IsChecked());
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
    m_rowCosts->SetLevel(m_currentLevel);
    m_overview->SetShownLevel(m_currentLevel);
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
    // A paste, a shape or a selection of the ROM before ends here.
    m_canvas->SetTool(m_canvas->Tool());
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
    wxToolBar* tools = GetToolBar();
    if (tools->GetToolEnabled(ID_UNDO) != canUndo)
        tools->EnableTool(ID_UNDO, canUndo);
    if (tools->GetToolEnabled(ID_REDO) != canRedo)
        tools->EnableTool(ID_REDO, canRedo);

    wxStatusBar* statusBar = GetStatusBar();
    if (!loaded) {
        for (int field = 0; field < STATUS_FIELDS; ++field)
            SetStatusText(wxEmptyString, field);
        ShowBudgetOver(statusBar, false);
        return;
    }
    SizeBudgetField(app.CapacityBits());
    SetStatusText(BitBudgetText(app.StreamBits(), app.CapacityBits()),
                  STATUS_BUDGET);
    ShowBudgetOver(statusBar, app.StreamBits() > app.CapacityBits());
    SetStatusText(LevelShareText(m_currentLevel, app.LevelBits(m_currentLevel)),
                  STATUS_LEVEL);
    // The note of removed or replaced guards belongs to the level edited.
    const bool edited = app.LastEditLevel() == m_currentLevel;
    const PlacementOutcome& outcome = app.LastEditOutcome();
    SetStatusTextIfChanged(GuardsText(app.Levels().levels[m_currentLevel].guardCount,
                                      edited ? outcome.guardsRemoved : 0,
                                      edited ? outcome.guardsReplaced : 0),
                           STATUS_GUARDS);
    ShowToolState();
}

void MainFrame::ShowToolState()
{
    // Called with every change of the document (each cell of a stroke):
    // only what differs is handed to the toolkit.
    const bool loaded = wxGetApp().IsRomLoaded();
    const EditTool tool = m_canvas->Tool();
    wxString text = EditToolName(tool);
    if (m_canvas->IsPasting())
        text = "Pasting";
    else if (m_canvas->SelectingSize().x > 0)
        text += ": " + CellSizeText(m_canvas->SelectingSize().x, m_canvas->SelectingSize().y);
    SetStatusTextIfChanged(loaded ? text : wxString(), STATUS_TOOL);

    wxMenuBar* bar = GetMenuBar();
    const int toolId = ID_TOOL_BRUSH + static_cast<int>(tool);
    if (!bar->IsChecked(toolId))
        bar->Check(toolId, true);
    if (!GetToolBar()->GetToolState(toolId))
        GetToolBar()->ToggleTool(toolId, true);
    const bool selection = loaded && m_canvas->HasSelection();
    const struct {
        int id;
        bool enabled;
    } items[] = {{ID_CUT, selection},   {ID_COPY, selection},      {ID_DELETE, selection},
                 {ID_PASTE, loaded},    {ID_SELECT_ALL, loaded}};
    for (const auto& item : items) {
        if (bar->IsEnabled(item.id) != item.enabled)
            bar->Enable(item.id, item.enabled);
    }
}

void MainFrame::SetStatusTextIfChanged(const wxString& text, int field)
{
    if (GetStatusBar()->GetStatusText(field) != text)
        SetStatusText(text, field);
}

void MainFrame::ShowToolMessage(const wxString& message)
{
    SetStatusText(message, STATUS_TOOL);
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
    // The toolkit's history makes the entries ("&1 PATH", a "&" in a path
    // kept as text), numbered from our first identifier.
    wxFileHistory& recent = wxGetApp().AppSettings().RecentHistory();
    recent.SetBaseId(ID_RECENT_FIRST);
    recent.AddFilesToMenu(m_recentMenu);
    if (recent.GetCount() == 0) {
        m_recentMenu->Append(ID_RECENT_FIRST, "(none)");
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

void MainFrame::OnTool(wxCommandEvent& event)
{
    ChooseTool(static_cast<EditTool>(event.GetId() - ID_TOOL_BRUSH));
}

void MainFrame::OnCopy(wxCommandEvent& WXUNUSED(event))
{
    if (!m_canvas->HasSelection())
        return;
    const wxRect s = m_canvas->Selection();
    if (!wxGetApp().CopyCells(m_currentLevel, s.x, s.y, s.width, s.height))
        ShowToolMessage("The clipboard could not be opened");
}

void MainFrame::OnCut(wxCommandEvent& WXUNUSED(event))
{
    if (!m_canvas->HasSelection())
        return;
    const wxRect s = m_canvas->Selection();
    if (!wxGetApp().CutCells(m_currentLevel, s.x, s.y, s.width, s.height))
        ShowToolMessage("The clipboard could not be opened");
}

void MainFrame::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    if (!m_canvas->HasSelection())
        return;
    const wxRect s = m_canvas->Selection();
    wxGetApp().DeleteCells(m_currentLevel, s.x, s.y, s.width, s.height);
}

void MainFrame::OnPaste(wxCommandEvent& WXUNUSED(event))
{
    if (!wxGetApp().IsRomLoaded())
        return;
    CellBlock block;
    if (!wxGetApp().ReadClipboardCells(block)) {
        ShowToolMessage("No cells to paste");
        return;
    }
    m_canvas->StartPaste(block);
}

void MainFrame::OnSelectAll(wxCommandEvent& WXUNUSED(event))
{
    m_canvas->SelectAll();
}

// While the menus are open, Paste says whether the clipboard holds text;
// closed, it stays enabled so that Ctrl+V reads the clipboard as it is
// then (and says so when it holds no cells).
void MainFrame::OnMenuOpen(wxMenuEvent& event)
{
    if (wxGetApp().IsRomLoaded()) {
        bool text = false;
        if (wxTheClipboard->Open()) {
            text = wxTheClipboard->IsSupported(wxDF_UNICODETEXT)
                || wxTheClipboard->IsSupported(wxDF_TEXT);
            wxTheClipboard->Close();
        }
        GetMenuBar()->Enable(ID_PASTE, text);
    }
    event.Skip();
}

void MainFrame::OnMenuClose(wxMenuEvent& event)
{
    GetMenuBar()->Enable(ID_PASTE, wxGetApp().IsRomLoaded());
    event.Skip();
}

// Keys of the whole window, seen before the control with the focus: Page
// Up / Page Down the previous / next level, Home / End the first / last
// (the slider would otherwise move five levels or to its ends), 0-9 the
// kind to paint, Ctrl+Y as a second Redo, the tools' letters (B, L, R,
// Shift+R, F, S) and Escape, which cancels a paste, a shape being drawn or
// the selection.
void MainFrame::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_SHIFT && (key == 'R' || key == 'r')) {
        ChooseTool(EditTool::FilledRectangle);
        return;
    }
    if (modifiers == wxMOD_NONE) {
        int tool = -1;
        switch (key) {
        case 'B':
            tool = static_cast<int>(EditTool::Brush);
            break;
        case 'L':
            tool = static_cast<int>(EditTool::Line);
            break;
        case 'R':
            tool = static_cast<int>(EditTool::Rectangle);
            break;
        case 'F':
            tool = static_cast<int>(EditTool::Fill);
            break;
        case 'S':
            tool = static_cast<int>(EditTool::Select);
            break;
        case WXK_ESCAPE:
            if (m_canvas->CancelToolAction())
                return;
            break;
        default:
            break;
        }
        if (tool >= 0) {
            ChooseTool(static_cast<EditTool>(tool));
            return;
        }
    }
    if (modifiers == wxMOD_CONTROL && (key == '=' || key == WXK_NUMPAD_ADD)) {
        SetZoom(Zoom() + 1);
        return;
    }
    if (modifiers == wxMOD_CONTROL && key == WXK_NUMPAD_SUBTRACT) {
        SetZoom(Zoom() - 1);
        return;
    }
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
