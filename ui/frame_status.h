#ifndef PITMAZE_UI_FRAME_STATUS_H
#define PITMAZE_UI_FRAME_STATUS_H

#include <cstdint>

#include <wx/string.h>

class wxFrame;
class wxStatusBar;
class LevelCanvas;

// The main window's status bar: bit budget, the shown level's share, the
// cell under the pointer, the tool and the level's guards. Only what
// differs is handed to the toolkit: the fields follow every change of the
// document (each cell of a stroke).
class FrameStatus
{
public:
    enum { BUDGET = 0, LEVEL = 1, POINTER = 2, TOOL = 3, GUARDS = 4, FIELDS = 5 };

    // Makes the bar and sets it on `frame`.
    void Make(wxFrame* frame);

    // The document's fields for level `level`; all empty without a ROM.
    void ShowDocument(int level);
    // The level view's tool, its selection's size or its paste.
    void ShowTool(const LevelCanvas& canvas);
    // Why a tool did nothing (until the next change of the tool's state).
    void ShowToolMessage(const wxString& message);
    // A note about the program in the first field, until the document's
    // state is shown there (a load, an edit).
    void ShowNote(const wxString& note);
    // Column, row and kind of cell (x, y) of `level`; outside the map, or
    // without a ROM, empty.
    void ShowPointerCell(int level, int x, int y);

    // Sizes the fields again for the bar's font and scale (the window moved
    // to a screen of another scale).
    void Rescale();

    // Whether the budget field shows its text in the error colour.
    bool IsBudgetShownAsError() const;

    // The bar's width at which every field shows its longest usual text
    // whole (the budget's for the ROM loaded, or six-digit numbers).
    int LeastWidth() const;

private:
    // The budget field as wide as its longest text for the capacity; the
    // others share the rest in proportion to their longest usual texts.
    void SizeBudgetField(int64_t capacity, bool over = false);
    // The width each field needs for its longest usual text.
    int FieldNeed(int field) const;
    // Sets a field's text unless it already reads so.
    void SetTextIfChanged(const wxString& text, int field);

    wxStatusBar* m_bar = nullptr;
    int64_t m_budgetCapacity = -1;  // the capacity the budget field is sized for
    bool m_budgetOver = false;      // and whether the levels were over it
    int m_budgetWidth = 0;          // the budget field's width for it
};

#endif
