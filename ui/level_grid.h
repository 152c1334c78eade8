#ifndef PITMAZE_UI_LEVEL_GRID_H
#define PITMAZE_UI_LEVEL_GRID_H

class wxDC;

// The level view's grid: a line, one pixel wide, between every two columns
// and rows of `columns` x `rows` cells of `cellPixels` pixels, drawn over
// the cells. Along each line two tones take turns, kGridRun pixels each:
// black at a quarter strength, which shows on light cells, and white at a
// third, which shows on dark ones (the black background included); the
// cells stay visible under both. A line starts with the dark tone.
constexpr int kGridRun = 2;
void DrawLevelGrid(wxDC& dc, int cellPixels, int columns, int rows);

#endif
