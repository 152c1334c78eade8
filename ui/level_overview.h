#ifndef PITMAZE_UI_LEVEL_OVERVIEW_H
#define PITMAZE_UI_LEVEL_OVERVIEW_H

#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "document/edit_session.h"
#include "document/levels_listener.h"
#include "gfx/tile_graphics.h"
#include "level/geometry.h"
#include "ui/level_thumbnails.h"

class wxContextMenuEvent;

// The 50 levels as thumbnails in slot order, as many columns as its width
// holds, each labelled with its number and its bits; the level shown is
// highlighted and levels that differ from the file are marked with "*". A
// click shows a level. A drag reorders: a line between two thumbnails shows
// where the level goes, the levels between shifting; with Ctrl held an
// outlined thumbnail shows the slot a copy replaces. A faint picture of the
// dragged level follows the pointer, and the panel scrolls while the
// pointer stays near its top or bottom edge. A context menu moves, swaps,
// copies, clears, exports or imports. The arrow keys move between
// thumbnails and show that level, Escape hands the keyboard back, Shift+F10
// or the Menu key opens the context menu. It keeps no copy of the levels:
// it listens for changes and draws them again.
class LevelOverview : public wxScrolledCanvas, public LevelsListener
{
public:
    // Menu identifiers of the context menu.
    enum {
        ID_MOVE_TO = 160,
        ID_SWAP_WITH = 161,
        ID_COPY_TO = 162,
        ID_CLEAR = 163,
        ID_EXPORT = 164,
        ID_IMPORT = 165
    };

    // The context menu's labels (English, UTF-8, with their mnemonics), in
    // the order of ID_MOVE_TO..ID_IMPORT; shown translated.
    static std::vector<const char*> LevelMenuLabels();

    // `showLevel` shows a level in the main window; `leave` gives the
    // keyboard focus back to the level view.
    // `session` and `graphics` are read (and the session listened to) for
    // the view's whole life.
    LevelOverview(wxWindow* parent, wxWindowID id, EditSession& session,
                  const TileGraphics& graphics, std::function<void(int)> showLevel,
                  std::function<void()> leave);
    ~LevelOverview() override;

    // While hidden, the changed levels are only noted, and drawn when it
    // is shown again.
    void LevelsChanged(const LevelMask& levels) override;
    // A save: only the labels' marks of changed levels move.
    void SavedPointChanged() override;
    bool Show(bool show = true) override;

    // The level shown in the main window: highlighted, and the one the
    // keyboard starts from.
    void SetShownLevel(int level);
    int ShownLevel() const { return m_shown; }
    // Puts the keyboard focus on the shown level's thumbnail.
    void FocusShownLevel();
    int FocusedLevel() const { return m_focus; }

    // What a context menu item (ID_MOVE_TO..ID_IMPORT) does to level
    // `level`: the first three ask for the other slot.
    void ApplyMenuCommand(int id, int level);

    // Where a drag of level `from` would drop with the pointer at client
    // position `client`: `slot` is the slot the level ends in (a move) or
    // the slot it replaces (`copy`), -1 when the drop changes nothing;
    // `mark` is what shows it, in client pixels: the insertion line between
    // two thumbnails for a move, the outline around the slot for a copy.
    struct DropPlace {
        int slot = -1;
        bool copy = false;
        wxRect mark;
    };
    DropPlace DropAt(int from, const wxPoint& client, bool copy) const;
    // The drop place the running drag shows (slot -1 without a drag).
    const DropPlace& ShownDrop() const { return m_drop; }
    // Whether the drag's pointer is near an edge the panel can scroll
    // towards, so that it scrolls on each tick of its timer.
    bool IsAutoScrolling() const { return m_scrollTimer.IsRunning(); }
    // One tick of that timer: a step towards the edge, the drop place
    // following; the timer stops at the end or away from the edges.
    void AutoScrollStep();
    // Where the dragged level's faint picture is drawn, in client pixels
    // (empty without a drag).
    wxRect GhostRect() const;

    // Thumbnails across at the present width; the width that holds
    // `columns` of them with the scroll bar.
    int Columns() const;
    int WidthForColumns(int columns) const;

    // Draws every thumbnail again from the document.
    void RedrawAll();

    // Where level `level`'s box (thumbnail and label) is, in client pixels
    // (scrolled); the level under a client position, or -1.
    wxRect ItemRect(int level) const;
    int LevelAt(const wxPoint& client) const;
    // The thumbnail picture of `level` as it is drawn.
    const wxBitmap& Thumbnail(int level) const { return m_thumbs[level]; }

private:
    wxRect LogicalItemRect(int level) const;
    void RedrawLevel(int level);
    void RefreshLevel(int level);
    void UpdateVirtualSize();
    // The least size (two thumbnails across, three down) and the scroll
    // steps, for the thumbnails' size.
    void UpdateLeastSize();
    void MakeVisible(int level);
    void OpenMenu(int level, const wxPoint& client);
    void EndDrag();
    // Follows the drag's pointer at `client`: the drop place, the ghost,
    // the scrolling near an edge.
    void FollowDrag(const wxPoint& client, bool copy);
    // The edge the pointer is near (-1 top, +1 bottom) when the panel can
    // still scroll that way; 0 otherwise.
    int ScrollDirectionAt(const wxPoint& client) const;
    void OnScrollTimer(wxTimerEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnMenu(wxCommandEvent& event);

    EditSession& m_session;
    const TileGraphics& m_graphics;
    std::function<void(int)> m_showLevel;
    std::function<void()> m_leave;
    LevelThumbnails m_pictures;
    wxBitmap m_thumbs[kLevelCount];
    LevelMask m_stale;  // changed while hidden, not yet drawn again
    int m_shown;       // the level the main window shows
    int m_focus;       // the thumbnail the keyboard is on
    int m_pressed;     // the thumbnail a left press began on, or -1
    wxPoint m_pressPoint;
    bool m_dragging;   // a drag of m_pressed holds the mouse
    DropPlace m_drop;  // where the drag would drop now
    wxPoint m_dragPoint;  // the drag's pointer, client pixels
    wxPoint m_grab;       // the pointer's place in the dragged thumbnail
    wxBitmap m_ghost;     // the dragged thumbnail, half transparent
    int m_menuLevel;   // the thumbnail the context menu is for
    wxTimer m_scrollTimer;  // scrolls while the drag is near an edge

    wxDECLARE_EVENT_TABLE();
};

#endif
