#ifndef PITMAZE_UI_MAIN_FRAME_H
#define PITMAZE_UI_MAIN_FRAME_H

#include <wx/frame.h>

class wxBoxSizer;
class wxButton;
class wxPanel;
class wxScrolledWindow;
class wxScrollEvent;
class wxSlider;
class wxStaticLine;
class wxStaticText;
class LevelCanvas;
class LevelOverview;
class RowCostsView;
class TilePicker;
class TilePreview;

// The program's only top-level window: the menus, the open file, the level
// navigation and the three views. It keeps the view state shared by the
// views (level shown, kind selected); the document lives in EditorApp.
class MainFrame : public wxFrame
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
        ID_ZOOM_IN = 150,
        ID_ZOOM_OUT = 151,
        ID_ACTUAL_SIZE = 152,
        ID_SHOW_GRID = 153,
        ID_SHOW_ROW_COSTS = 154,
        ID_OVERVIEW = 155,
        ID_PREV_LEVEL = 6999,
        ID_LEVEL_SLIDER = 7000,
        ID_NEXT_LEVEL = 7001
    };

    // The window can be resized and maximised; `size` is replaced by the
    // size that fits the content, which is also the smallest it takes. The destructor tells EditorApp
    // that its main window is gone.
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos, const wxSize& size);
    ~MainFrame() override;

    // Shows level `level` (clamped to 0..49). Without `force`, the level
    // already shown is not rendered again. Nothing happens without a ROM.
    void GoToLevel(int level, bool force);

    // Renders the current level again (after it was replaced).
    void RefreshLevel();

    // Makes `kind` (0..9) the kind painted by the canvas and shown by the
    // preview.
    void SelectKind(int kind);

    // Shows a newly loaded ROM: its path, navigation enabled, kind 0 and
    // level 1.
    void OnRomLoaded(const wxString& path);

    // Shows what the document says: the title (file name, "*" while
    // modified), the Undo and Redo items, and the bit budget and the shown
    // level's share in the status bar.
    void ShowDocumentState();

    // Shows column, row and kind of cell (x, y) of the shown level in the
    // status bar; a cell outside the map, or no ROM, clears the field.
    void ShowPointerCell(int x, int y);

    // The View menu's state: the level view's zoom (1..4, cells of 16 x
    // zoom pixels), and whether the row costs and the overview are shown.
    void SetZoom(int zoom);
    int Zoom() const;
    void ShowGrid(bool show);
    bool IsGridShown() const;
    void ShowRowCosts(bool show);
    bool AreRowCostsShown() const { return m_rowCostsShown; }
    void ShowOverview(bool show);
    bool IsOverviewShown() const { return m_overviewShown; }

    // Whether the budget field shows its text in the error colour (the
    // levels take more bits than the range holds).
    bool IsBudgetShownAsError() const;

    // The status bar's fields.
    enum { STATUS_BUDGET = 0, STATUS_LEVEL = 1, STATUS_POINTER = 2, STATUS_FIELDS = 3 };

    wxStaticText* m_fileCaption;
    wxStaticText* m_filePathText;
    wxStaticText* m_levelText;
    wxButton* m_prevButton;
    wxSlider* m_levelSlider;
    wxButton* m_nextButton;
    wxScrolledWindow* m_viewport;  // holds the level view: centres or scrolls it
    LevelCanvas* m_canvas;
    RowCostsView* m_rowCosts;      // beside the level view, in the viewport
    LevelOverview* m_overview;     // beside the viewport
    wxStaticLine* m_hLine;
    TilePreview* m_preview;
    wxStaticLine* m_vLine;
    TilePicker* m_picker;
    wxPanel* m_panel;
    wxBoxSizer* m_panelSizer;
    int m_currentKind;   // CellCode selected for painting
    int m_currentLevel;  // index 0..49 of the level shown

private:
    // The constructor's parts: the menus, the status bar's fields, the
    // controls and views (in keyboard order); DoLayout places them.
    void MakeMenuBar();
    void MakeStatusBar();
    void MakeControls();
    void DoLayout();
    // After a change of zoom or of the views shown: the viewport's smallest
    // size (the level at 16 pixels a cell and what is shown beside it), its
    // scrolling, and a window large enough for all of it.
    void UpdateViewLayout();
    // The budget field as wide as its longest text for the capacity.
    void SizeBudgetField(int64_t capacity);

    void OnClose(wxCloseEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnCalcBits(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnPrevLevel(wxCommandEvent& event);
    void OnNextLevel(wxCommandEvent& event);
    void OnLevelSlider(wxScrollEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnActualSize(wxCommandEvent& event);
    void OnShowGrid(wxCommandEvent& event);
    void OnShowRowCosts(wxCommandEvent& event);
    void OnOverview(wxCommandEvent& event);

    bool m_rowCostsShown;
    bool m_overviewShown;
    int64_t m_budgetCapacity;  // the capacity the budget field is sized for

    wxDECLARE_EVENT_TABLE();
};

#endif
