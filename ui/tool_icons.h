#ifndef PITMAZE_UI_TOOL_ICONS_H
#define PITMAZE_UI_TOOL_ICONS_H

#include <wx/bmpbndl.h>

#include "ui/edit_tool.h"

// The tool bar's pictures, drawn for the program (dist/icons/tools/*.svg)
// and embedded as PNGs at 24 and 48 pixels: the toolkit picks the size
// that suits the screen's scale.
wxBitmapBundle ToolIcon(EditTool tool);
wxBitmapBundle UndoIcon();
wxBitmapBundle RedoIcon();

#endif
