#ifndef PITMAZE_UI_LEVEL_CANVAS_H
#define PITMAZE_UI_LEVEL_CANVAS_H

#include <vector>

#include <wx/window.h>

#include "document/rom_document.h"
#include "gfx/tile_graphics.h"
#include "pack/cell_block.h"
#include "level/tool_cells.h"
#include "ui/edit_tool.h"
#include "ui/scaled_cells.h"

class wxBitmap;
class wxDPIChangedEvent;
class wxFocusEvent;
class wxKeyEvent;
class wxImage;
class wxMemoryDC;
class wxRegion;

// The map of the current level at 16x16 pixels a cell, or a whole multiple
// of it when zoomed in. On a screen scaled above 100 % (Windows; GTK scales
// a whole window itself) the cell at zoom 1, the base cell, is 16
// device-independent pixels rounded to whole pixels (20 at 125 %, 24 at
// 150 %, 32 at 200 %), and the zoom multiplies that. The level is drawn
// once into a back store of one base cell a cell; painting copies from it
// (scaled by the zoom, pixel for pixel without smoothing) and an edit
// redraws only the cells that changed.
// The left button works with the current tool: the brush paints the current
// kind on every cell the pointer crosses while it is held; line and
// rectangles show a preview until the release; fill fills on a press;
// select drags a rectangle of cells. A paste shows its cells as a stamp
// that follows the pointer: each click places it, until Escape or another
// tool ends the paste. The right button picks
// the kind under the pointer with every tool. The view reads the levels
// and the cell pictures it is given and changes the level only through
// the application's editing commands.
class LevelCanvas : public wxWindow
{
public:
    // `document` and `graphics` are read for the view's whole life.
    LevelCanvas(wxWindow* parent, wxWindowID id, const RomDocument& document,
                const TileGraphics& graphics);
    ~LevelCanvas() override;

    // Renders level `level` (0..49) of the document and repaints.
    void SetLevel(int level);

    // Sets the kind (0..9) that the left button paints.
    void SetKind(int kind);

    // The zoom: cells of `zoom` base cells (kMinZoom..kMaxZoom); the
    // window takes the size of the whole map at that zoom.
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;
    void SetZoom(int zoom);
    int Zoom() const { return m_zoom; }
    // The pixels of a cell on the screen: the base cell times the zoom.
    int CellPixels() const;

    // The base cell in pixels: 16 at 100 %, the window's FromDIP(16)
    // otherwise, set again when the window moves to a screen of another
    // scale. The cell pictures are brought to it by nearest neighbour.
    void SetBaseCell(int pixels);
    int BaseCell() const { return m_baseCell; }

    // Cells outlined over the level (a planner's suggestion); an empty
    // list removes the outline.
    void SetOutlinedCells(const std::vector<wxPoint>& cells);
    const std::vector<wxPoint>& OutlinedCells() const { return m_outlined; }

    // Thin lines between the cells, drawn see-through over them in two
    // tones (level_grid.h).
    void SetShowGrid(bool show);
    bool IsGridShown() const { return m_showGrid; }

    // Ends a stroke in progress (releasing the mouse), so that a command
    // such as Undo sees it as a finished step; nothing without one.
    void EndStroke();

    // Copies the rectangles of `region` from the back store into dc, or,
    // before a ROM is loaded, fills dc with the workspace colour.
    void Draw(wxDC& dc, const wxRegion& region);

    int Level() const { return m_level; }
    int Kind() const { return m_kind; }
    bool IsDragging() const { return m_dragging != 0; }

    // The tool of the left button. Choosing one ends a paste and a drag;
    // choosing another than Select clears the selection.
    void SetTool(EditTool tool);
    EditTool Tool() const { return m_tool; }

    // The selection, in cells. It belongs to the level it was made on: on
    // another level there is none (not drawn, nothing to copy), and it is
    // there again when its level is shown.
    bool HasSelection() const { return m_selection.width > 0 && m_selectionLevel == m_level; }
    wxRect Selection() const { return HasSelection() ? m_selection : wxRect(); }
    void SelectAll();
    // Shows `block` as a stamp whose top-left cell follows the pointer (or
    // the cell cursor). Each left click, or Space or Return, places it as
    // one step of the history, on whatever level is shown; Escape or
    // choosing a tool ends the paste.
    void StartPaste(const CellBlock& block);
    bool IsPasting() const { return m_pasting; }
    // The stamp's top-left cell (may lie outside the map) and its cells.
    wxPoint StampCell() const { return wxPoint(m_stampX, m_stampY); }
    const CellBlock& Stamp() const { return m_stamp; }
    // Mirrors the stamp left to right, or top to bottom; false, and nothing
    // done, without a paste.
    bool FlipStamp(bool leftToRight);
    // Escape: cancels a paste, a line or rectangle being drawn, or the
    // selection, in that order; false when there was nothing to cancel.
    bool CancelToolAction();
    // Size of the rectangle being selected or of the selection, in cells;
    // (0, 0) when neither.
    wxSize SelectingSize() const;
    // A copy of the back store's pixels. Copied through the back store's
    // drawing context: on GTK 3 a bitmap that stays selected into a memory
    // context converts to an image from a cached copy that later drawing
    // does not update.
    wxImage BackStoreImage() const;

    // The keyboard's cell cursor. A cursor key pressed in the view shows it
    // (at the cell under the pointer when the pointer is over the view,
    // else where it was last, at first the top-left cell) and moves it one
    // cell, or with Ctrl to the map's edge; Space or Return uses the tool
    // there as a click would; Shift with the brush paints every cell
    // passed, with Select it extends the selection. Using the mouse in the
    // view hides it; it keeps its cell when the level changes.
    bool IsCursorShown() const { return m_cursorShown; }
    wxPoint CursorCell() const { return wxPoint(m_cursorX, m_cursorY); }

private:
    // Pixel and cell: the cell under a client position (columns and rows
    // counted by truncation toward zero, so -15..-1 give 0; set also when
    // the answer is false), true when it lies inside the map; and the client
    // rectangle of a cell.
    bool CellAt(const wxPoint& pixel, int& x, int& y) const;
    wxRect CellRect(int x, int y) const;
    // The client rectangle covering cells (x0, y0) to (x1, y1).
    wxRect CellSpan(int x0, int y0, int x1, int y1) const;
    void DrawGrid(wxDC& dc) const;
    void DrawOutlined(wxDC& dc) const;

    void RedrawCell(int x, int y);
    void ApplyBrush();
    // The press, motion and release of the tools other than the brush.
    void PressTool(int x, int y);
    void DragTool(int x, int y);
    void ReleaseTool();
    // Cells and kind that a line or rectangle from the press cell to (x, y)
    // covers.
    std::vector<CellPoint> ShapeCells(int x, int y) const;
    // Line, rectangles and fill place tiles only; false (and the status bar
    // says why) when a guard or the player is picked.
    bool KindFitsTool();
    // The status bar's tool field follows the tool, selection and paste.
    void ShowToolState();
    void ShowToolMessage(const wxString& message);
    void DrawOverlay(wxDC& dc) const;

    // The stamp placed with its top-left cell on (x, y); the paste goes on.
    void PlaceStamp(int x, int y);
    // Makes `cells` the selection, on the level shown.
    void SelectCells(const wxRect& cells);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnDpiChanged(wxDPIChangedEvent& event);
    // Tells the main window, through the application, which cell the
    // pointer is over.
    void ShowPointer(int x, int y);

    // The keyboard (level_canvas_keys.cpp).
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // Shows the cursor where it starts; nothing when it is shown.
    void RevealCursor();
    // Moves the cursor for an arrow key.
    void MoveCursor(int code, bool ctrl, bool shift);
    // Space or Return: the tool at the cursor.
    void UseToolAtCursor();
    // The mouse was used in the view: the cursor goes, and a keyboard
    // stroke or shape ends.
    void HideCursor();
    void EndKeyStroke();
    void RefreshCursor();
    void DrawCursor(wxDC& dc) const;

    // Draws the picture of the `columns` x `rows` cells of the shown level
    // whose top-left cell is (column, row) into the back store at their
    // place. Nothing without cell pictures.
    void DrawCellsToBackStore(int column, int row, int columns, int rows);

    const RomDocument& m_document;    // the levels shown and edited
    const TileGraphics& m_graphics;   // the cell pictures of the loaded ROM
    wxMemoryDC* m_backDC;      // draws into m_backBitmap
    wxBitmap* m_backBitmap;    // the whole level, 448x224 at a base cell of 16
    int m_level;               // index of the level shown
    int m_kind;                // CellCode painted by the left button
    int m_dragging;            // nonzero while a stroke holds the capture
    int m_cellX;               // cell of the stroke's last application
    int m_cellY;
    int m_zoom;                // 1..4: cells of 1, 2, 3 or 4 base cells
    bool m_showGrid;
    int m_baseCell;            // pixels of a cell at zoom 1: 16 at 100 %
    mutable ScaledCells m_cells;  // the cell pictures at the base cell, made when drawn

    EditTool m_tool = EditTool::Brush;
    bool m_shaping = false;    // a line, rectangle or selection is being dragged
    int m_pressX = 0;          // the cell of its press
    int m_pressY = 0;
    int m_endX = 0;            // the cell under the pointer since
    int m_endY = 0;
    wxRect m_selection;        // in cells; zero width when none
    int m_selectionLevel = 0;  // the level it was made on
    std::vector<wxPoint> m_outlined;  // cells outlined, in cells
    bool m_pasting = false;    // a stamp follows the pointer
    CellBlock m_stamp;
    int m_stampX = 0;          // the stamp's top-left cell
    int m_stampY = 0;

    bool m_cursorShown = false;  // the keyboard's cell cursor
    int m_cursorX = 0;
    int m_cursorY = 0;
    bool m_pointerInside = false;  // the pointer is over the map, at:
    int m_pointerX = 0;
    int m_pointerY = 0;
    wxPoint m_lastMouse{-1, -1};   // client position of the last motion
    bool m_keyStroke = false;      // Shift+arrows are painting with the brush
    bool m_keyShape = false;       // a shape anchored by Space
    bool m_keySelecting = false;   // Shift+arrows are extending the selection
    int m_anchorX = 0;             // from this cell
    int m_anchorY = 0;

    wxDECLARE_EVENT_TABLE();
};

#endif
