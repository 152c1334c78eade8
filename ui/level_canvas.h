#ifndef PITMAZE_UI_LEVEL_CANVAS_H
#define PITMAZE_UI_LEVEL_CANVAS_H

#include <wx/window.h>

class wxBitmap;
class wxImage;
class wxMemoryDC;
class wxRegion;

// The map of the current level at 16x16 pixels a cell, or a whole multiple
// of it when zoomed in. The level is drawn once into a back store of 16
// pixels a cell; painting copies from it (scaled by the zoom, pixel for
// pixel without smoothing) and an edit redraws only the cells that changed. The left button paints the current kind, cell by
// cell while it is held; the right button picks the kind under the pointer.
class LevelCanvas : public wxWindow
{
public:
    LevelCanvas(wxWindow* parent, wxWindowID id);
    ~LevelCanvas() override;

    // Renders level `level` (0..49) of the document and repaints.
    void SetLevel(int level);

    // Sets the kind (0..9) that the left button paints.
    void SetKind(int kind);

    // The zoom: cells of 16 x `zoom` pixels (kMinZoom..kMaxZoom); the
    // window takes the size of the whole map at that zoom.
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;
    void SetZoom(int zoom);
    int Zoom() const { return m_zoom; }
    int CellPixels() const;

    // Thin lines between the cells, drawn see-through over them.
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
    // A copy of the back store's pixels. Copied through the back store's
    // drawing context: on GTK 3 a bitmap that stays selected into a memory
    // context converts to an image from a cached copy that later drawing
    // does not update.
    wxImage BackStoreImage() const;

private:
    // The cell under client position `pixel` (divisions truncate toward
    // zero, so the 15 pixels left of and above the map fall in column or
    // row 0); false when that cell is outside the map. `x` and `y` are set
    // either way.
    bool CellAt(const wxPoint& pixel, int& x, int& y) const;
    // The client pixels of cell (x, y).
    wxRect CellRect(int x, int y) const;
    void DrawGrid(wxDC& dc) const;

    void RedrawCell(int x, int y);
    void ApplyBrush();

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    // Tells the main window, through the application, which cell the
    // pointer is over.
    void ShowPointer(int x, int y);

    wxMemoryDC* m_backDC;      // draws into m_backBitmap
    wxBitmap* m_backBitmap;    // the whole level, 448x224
    int m_level;               // index of the level shown
    int m_kind;                // CellCode painted by the left button
    int m_dragging;            // nonzero while a stroke holds the capture
    int m_cellX;               // cell of the stroke's last application
    int m_cellY;
    int m_zoom;                // 1..4: cells of 16, 32, 48 or 64 pixels
    bool m_showGrid;

    wxDECLARE_EVENT_TABLE();
};

#endif
