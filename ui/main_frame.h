#ifndef PITMAZE_UI_MAIN_FRAME_H
#define PITMAZE_UI_MAIN_FRAME_H

#include <wx/frame.h>

class wxBoxSizer;
class wxButton;
class wxPanel;
class wxScrollEvent;
class wxSlider;
class wxStaticLine;
class wxStaticText;
class LevelCanvas;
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
        ID_CUT = 100,
        ID_COPY = 101,
        ID_PASTE = 102,
        ID_DELETE = 103,
        ID_SELECT_ALL = 104,
        // The tools, in the order of EditTool.
        ID_TOOL_BRUSH = 110,
        ID_TOOL_LINE = 111,
        ID_TOOL_RECTANGLE = 112,
        ID_TOOL_FILLED_RECTANGLE = 113,
        ID_TOOL_FILL = 114,
        ID_TOOL_SELECT = 115,
        ID_PREV_LEVEL = 6999,
        ID_LEVEL_SLIDER = 7000,
        ID_NEXT_LEVEL = 7001
    };

    // The style is fixed by the frame (not resizable); `size` is replaced
    // by the size that fits the content. The destructor tells EditorApp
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

    // Shows the level view's tool, selection and paste: the tool field of
    // the status bar, the Tools items, and Cut, Copy and Delete enabled
    // only with a selection.
    void ShowToolState();
    // Says in the tool field why a tool did nothing (until the next change
    // of the tool's state).
    void ShowToolMessage(const wxString& message);

    // The status bar's fields.
    enum {
        STATUS_BUDGET = 0,
        STATUS_LEVEL = 1,
        STATUS_POINTER = 2,
        STATUS_TOOL = 3,
        STATUS_GUARDS = 4,
        STATUS_FIELDS = 5
    };

    wxStaticText* m_fileCaption;
    wxStaticText* m_filePathText;
    wxStaticText* m_levelText;
    wxButton* m_prevButton;
    wxSlider* m_levelSlider;
    wxButton* m_nextButton;
    LevelCanvas* m_canvas;
    wxStaticLine* m_hLine;
    TilePreview* m_preview;
    wxStaticLine* m_vLine;
    TilePicker* m_picker;
    wxPanel* m_panel;
    wxBoxSizer* m_panelSizer;
    int m_currentKind;   // CellCode selected for painting
    int m_currentLevel;  // index 0..49 of the level shown

private:
    // The constructor's parts: the menus, the tool bar (the tools and Undo
    // and Redo, above the controls), the status bar's fields, the
    // controls and views (in keyboard order); DoLayout places them.
    void MakeMenuBar();
    void MakeToolBar();
    void MakeStatusBar();
    void MakeControls();
    void DoLayout();
    // Sets a status field's text unless it already reads so.
    void SetStatusTextIfChanged(const wxString& text, int field);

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
    void OnTool(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);

    wxDECLARE_EVENT_TABLE();
};

#endif
