#ifndef PITMAZE_UI_EDIT_TOOL_H
#define PITMAZE_UI_EDIT_TOOL_H

#include <wx/string.h>

// The editing tools of the level view, in the order of the Tools menu.
enum class EditTool { Brush, Line, Rectangle, FilledRectangle, Fill, Select };

constexpr int kEditToolCount = 6;

// "Brush", "Line", "Rectangle", "Filled Rectangle", "Fill", "Select".
wxString EditToolName(EditTool tool);

#endif
