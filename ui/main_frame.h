#ifndef PITMAZE_UI_MAIN_FRAME_H
#define PITMAZE_UI_MAIN_FRAME_H

#include <wx/frame.h>
// Not declared ahead: on Windows the info bar is the generic one under
// this name.
#include <wx/infobar.h>

#include "app/editor_window.h"
#include "ui/edit_tool.h"
#include "ui/frame_actions.h"
#include "ui/frame_status.h"

class wxActivateEvent;
class wxBoxSizer;
class wxButton;
class wxMenu;
class wxPanel;
class wxScrolledWindow;
class wxScrollEvent;
class wxSlider;
class wxStaticLine;
class wxStaticText;
class LevelCanvas;
class BudgetView;
class LevelOverview;
class PanelSash;
class RowCostsView;
class TilePicker;
class TilePreview;

// The program's only top-level window: it lays out the open file, the level
// navigation and the views, and wires them together. It keeps the view
// state shared by the views (level shown, kind selected); the document
// lives in EditorApp, which reaches the window through EditorWindow. The
// menus, keys and tool bar come from the table of actions (action_table.h,
// run by FrameActions), the status bar's fields from FrameStatus;
// main_frame_views.cpp holds the View menu's state and main_frame_desktop.cpp
// the recent files, the window's place and the reload offer.
class MainFrame : public wxFrame, public EditorWindow
{
public:
    enum {
        ID_LOAD = 1,
        ID_SAVE = 2,
        ID_CALC_BITS = 3,
        ID_EXIT = 4,
        ID_IMPORT = 5,
        ID_EXPORT = 6,
        ID_UNDO = 10,
        ID_REDO = 11,
        ID_CUT = 100,
        ID_COPY = 101,
        ID_PASTE = 102,
        ID_DELETE = 103,
        ID_SELECT_ALL = 104,
        ID_FLIP_LEFT_RIGHT = 105,  // the stamp of a paste
        ID_FLIP_TOP_BOTTOM = 106,
        // The tools, in the order of EditTool.
        ID_TOOL_BRUSH = 110,
        ID_TOOL_LINE = 111,
        ID_TOOL_RECTANGLE = 112,
        ID_TOOL_FILLED_RECTANGLE = 113,
        ID_TOOL_FILL = 114,
        ID_TOOL_SELECT = 115,
        ID_SAVE_AS = 200,
        ID_GO_TO_LEVEL = 201,
        ID_TEST_EMULATOR = 202,
        ID_SHORTCUTS = 203,
        ID_RELOAD_CHANGED = 204,  // the info bar's button
        ID_CREATE_PATCH = 230,    // sharing a pack
        ID_APPLY_PATCH = 231,
        ID_EXPORT_PICTURE = 232,
        ID_TEST_THIS_LEVEL = 233,
        ID_MOVE_LEVEL_TO = 240,   // the slot commands on the level shown
        ID_SWAP_LEVEL_WITH = 241,
        ID_COPY_LEVEL_TO = 242,
        ID_CLEAR_LEVEL = 243,
        ID_RECENT_FIRST = 210,    // Open Recent's entries, newest first
        ID_RECENT_LAST = 218,
        ID_ZOOM_IN = 150,
        ID_ZOOM_OUT = 151,
        ID_ACTUAL_SIZE = 152,
        ID_SHOW_GRID = 153,
        ID_SHOW_ROW_COSTS = 154,
        ID_OVERVIEW = 155,
        ID_BUDGET = 156,
        ID_ZOOM_TO_FIT = 160,
        ID_PREV_LEVEL = 6999,
        ID_LEVEL_SLIDER = 7000,
        ID_NEXT_LEVEL = 7001
    };

    // The window can be resized and maximised; `size` is replaced by the
    // size that fits the content, which is also the smallest it takes. The
    // destructor tells EditorApp that its main window is gone.
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos, const wxSize& size);
    ~MainFrame() override;

    // The application object's view of the window (EditorWindow).
    wxWindow* Window() override { return this; }
    bool AskFileOffsets(RomOffsets& offsets) override;
    bool AskPreferences(wxString& emulatorCommand, bool& backup, wxString& language) override;
    int ShownLevel() const override { return m_currentLevel; }
    int ShownKind() const override { return m_currentKind; }

    // Shows level `level` (clamped to 0..49). Without `force`, the level
    // already shown is not rendered again. Nothing happens without a ROM.
    void GoToLevel(int level, bool force) override;

    // Renders the current level again (after it was replaced).
    void RefreshLevel() override;

    // Makes `kind` (0..9) the kind painted by the canvas and shown by the
    // preview.
    void SelectKind(int kind) override;

    // Shows a newly loaded ROM: its path, navigation enabled, kind 0 and
    // level 1.
    void OnRomLoaded(const wxString& path) override;

    // Shows what the document says: the title (file name, "*" while
    // modified), the bit budget and the shown level's share in the status
    // bar, and the items of the table (Undo and Redo name their steps).
    void ShowDocumentState() override;

    // Shows column, row and kind of cell (x, y) of the shown level in the
    // status bar; a cell outside the map, or no ROM, clears the field.
    void ShowPointerCell(int x, int y) override;

    // Shows `note` in the status bar's first field, until the document's
    // state is shown there again.
    void ShowStatusNote(const wxString& note) override;

    // Shows the level view's tool, selection and paste: the tool field of
    // the status bar, and the items of the table (the Tools items, Cut,
    // Copy and Delete enabled only with a selection) through their
    // update-UI events.
    void ShowToolState();
    // Says in the tool field why a tool did nothing, or what a command did
    // (a patch or picture written), until the next change of the tool's
    // state.
    void ShowToolMessage(const wxString& message) override;
    // Shows the path of the file edited, after Save As changed it.
    void ShowRomPath(const wxString& path) override;

    // Fills Open Recent with the recent files of the settings.
    void ShowRecentFiles() override;

    // Stores the window's place and size in the settings (at closing).
    void RememberWindowPlace();

    // The info bar that offers to reload a ROM changed on disk, shown when
    // the window is activated while the document has no unsaved changes.
    void OfferReloadIfChanged();
    // The View menu's state: the level view's zoom (1..4, cells of 16 x
    // zoom pixels), and whether the row costs and the overview are shown.
    void SetZoom(int zoom);
    int Zoom() const;
    // The largest zoom at which the whole level (with the row costs when
    // shown) fits the level view's present room, remembered as SetZoom does.
    void ZoomToFit();
    void ShowGrid(bool show);
    bool IsGridShown() const;
    void ShowRowCosts(bool show);
    bool AreRowCostsShown() const { return m_rowCostsShown; }
    void ShowOverview(bool show);
    bool IsOverviewShown() const { return m_overviewShown; }
    // The overview's width, as its sash sets it: at least two columns, and
    // no more than the level view and the screen's work area can give;
    // remembered in the settings when `remember`.
    void SetOverviewWidth(int width, bool remember);
    int OverviewWidth() const;
    PanelSash* OverviewSash() const { return m_overviewSash; }
    void ShowBudget(bool show);
    bool IsBudgetShown() const { return m_budgetShown; }

    // Whether the budget field shows its text in the error colour (the
    // levels take more bits than the range holds).
    bool IsBudgetShownAsError() const;

    // The status bar's fields.
    enum {
        STATUS_BUDGET = FrameStatus::BUDGET,
        STATUS_LEVEL = FrameStatus::LEVEL,
        STATUS_POINTER = FrameStatus::POINTER,
        STATUS_TOOL = FrameStatus::TOOL,
        STATUS_GUARDS = FrameStatus::GUARDS,
        STATUS_FIELDS = FrameStatus::FIELDS
    };

    // The view state the views share.
    int CurrentLevel() const { return m_currentLevel; }
    int CurrentKind() const { return m_currentKind; }

    // The controls and views, for the commands and the tests.
    wxStaticText* FileCaption() const { return m_fileCaption; }
    wxStaticText* FilePathText() const { return m_filePathText; }
    wxStaticText* LevelText() const { return m_levelText; }
    wxButton* PrevButton() const { return m_prevButton; }
    wxSlider* LevelSlider() const { return m_levelSlider; }
    wxButton* NextButton() const { return m_nextButton; }
    wxScrolledWindow* Viewport() const { return m_viewport; }
    LevelCanvas* Canvas() const { return m_canvas; }
    TilePreview* Preview() const { return m_preview; }
    TilePicker* Picker() const { return m_picker; }
    wxPanel* Panel() const { return m_panel; }
    wxMenu* RecentMenu() const { return m_recentMenu; }
    // What starts hidden is made when first asked for: the info bar, the
    // row costs and the overview.
    wxInfoBar* InfoBar();
    RowCostsView* RowCosts();
    LevelOverview* Overview();
    BudgetView* Budget();

private:
    // The constructor's parts: the tool bar (the tools and Undo and Redo,
    // above the controls), the controls and views (in keyboard order);
    // DoLayout places them.
    void MakeToolBar();
    void MakeControls();
    void DoLayout();
    // Puts the window where the settings remember it, on some screen.
    void RestoreWindowPlace();
    // Shows the tool, zoom, grid, row costs and overview of the last run.
    void RestoreViewSettings();
    // While the settings name no zoom: a window placed before gets the zoom
    // that fits its level view; a first window the largest zoom at which
    // all of it fits comfortably on its screen, and the size that shows all
    // of it, the status bar's fields whole (main_frame_fit.cpp). The zoom
    // so chosen is not remembered.
    void FitFirstWindow();
    // Ctrl+mouse wheel over the level view zooms around the pointer.
    void BindWheelZoom();
    // Zooms by `step`, keeping the cell at `pointer` (a position in the
    // viewport) under it.
    void ZoomAround(int step, const wxPoint& pointer);
    // The zoom of the level view and the layout that follows, without
    // remembering it.
    void ApplyZoom(int zoom);
    // The viewport's content (the level view and the row costs when
    // shown) at `zoom`; and the frame's client size that shows all of the
    // window with it whole, the status bar's fields included.
    wxSize ViewContentAt(int zoom) const;
    wxSize WholeClientSizeAt(int zoom) const;
    // The largest zoom at which the viewport's content fits it whole.
    int FittingViewZoom() const;
    // The frame grows when its content needs more room (the info bar
    // shown).
    void FitToContent();
    // After a change of zoom or of the views shown: the viewport's smallest
    // size (the level at 16 pixels a cell and what is shown beside it), its
    // scrolling, and a window large enough for all of it.
    void UpdateViewLayout();
    // After a panel was shown beside the level view: the window grows,
    // within the screen's work area, until the level view at its zoom is
    // whole again; what still does not fit scrolls.
    void GrowToShowLevelView();
    // The usable area of the screen the window is on.
    wxRect WorkArea() const;

    void OnClose(wxCloseEvent& event);
    void OnPrevLevel(wxCommandEvent& event);
    void OnNextLevel(wxCommandEvent& event);
    void OnLevelSlider(wxScrollEvent& event);
    void OnActivate(wxActivateEvent& event);
    // The window moved to a screen of another scale: its views have taken
    // their new sizes (they hear of it first); the status bar's fixed field
    // and the layout follow.
    void OnDpiChanged(wxDPIChangedEvent& event);
    void OnReloadChanged(wxCommandEvent& event);
    void OnInfoBarClosed(wxCommandEvent& event);

    wxStaticText* m_fileCaption;
    wxStaticText* m_filePathText;
    wxStaticText* m_levelText;
    wxButton* m_prevButton;
    wxSlider* m_levelSlider;
    wxButton* m_nextButton;
    wxScrolledWindow* m_viewport;  // holds the level view: centres or scrolls it
    LevelCanvas* m_canvas;
    RowCostsView* m_rowCosts;      // beside the level view, in the viewport; made when shown
    LevelOverview* m_overview;     // beside the viewport; made when shown
    PanelSash* m_overviewSash;     // on the overview's left, made and shown with it
    BudgetView* m_budget;          // beside the viewport and the overview; made when shown
    wxStaticLine* m_hLine;
    TilePreview* m_preview;
    wxStaticLine* m_vLine;
    TilePicker* m_picker;
    wxPanel* m_panel;
    wxBoxSizer* m_panelSizer;
    wxBoxSizer* m_viewportContent;  // the level view and the row costs
    wxBoxSizer* m_levelRow;         // the viewport and the overview
    wxMenu* m_recentMenu;   // File > Open Recent
    wxInfoBar* m_infoBar;   // above the panel; made when first shown
    int m_currentKind;   // CellCode selected for painting
    int m_currentLevel;  // index 0..49 of the level shown

    bool m_rowCostsShown;
    bool m_overviewShown;
    bool m_budgetShown;
    FrameActions m_actions;
    FrameStatus m_status;

    wxDECLARE_EVENT_TABLE();
};

// The program's main window, as EditorApp makes it at the start: no parent,
// the title "Pitmaze", the toolkit's default place and size.
EditorWindow* MakeMainFrame();

// The application object's main window, null once it has gone.
MainFrame* TheMainFrame();

#endif
