#ifndef PITMAZE_UI_STATUS_TEXTS_H
#define PITMAZE_UI_STATUS_TEXTS_H

#include <cstdint>

#include <wx/string.h>

// The texts with which the main window shows the document's state: the
// title, the status bar's fields and the names of the cell kinds.

// "Tile 0".."Tile 7", "Guard", "Player" for CellCode 0..9.
wxString KindName(int kind);

// "Pitmaze" before a load; then "NAME — Pitmaze" (NAME the file name of
// `romPath`), with a leading "*" while `modified`.
wxString WindowTitle(bool loaded, const wxString& romPath, bool modified);

// The stream against the level range: "28293 of 44048 bits, 64%"
// (percent rounded down); over capacity the bits too many first:
// "52 bits too many: 44100 of 44048 \u2014 see View > Budget" (the em
// dash, and the pointer to the budget view translated).
wxString BitBudgetText(int64_t bits, int64_t capacity);

// The shown level's share of the stream: "Level 3: 612 bits".
wxString LevelShareText(int level, int32_t bits);

// The cell under the pointer, column then row: "Cell 4, 7: Tile 3".
wxString PointerText(int x, int y, int kind);

// The level's guards: "Guards: 5 of 7", and what the last edit did to
// them: "Guards: 5 of 7 (1 removed)", "Guards: 7 of 7 (1 replaced)".
wxString GuardsText(int guards, int removed, int replaced);

// A size in cells: "12 \u00D7 3 cells" (with the multiplication sign).
wxString CellSizeText(int width, int height);

// The Undo and Redo items: "&Undo Stroke\tCtrl+Z", or "&Undo\tCtrl+Z" when
// `step` is empty.
wxString UndoLabel(const wxString& step);
wxString RedoLabel(const wxString& step);

#endif
