#ifndef PITMAZE_UI_EDIT_TOOL_H
#define PITMAZE_UI_EDIT_TOOL_H

#include <wx/string.h>

// The editing tools of the level view, in the order of the Tools menu.
enum class EditTool { Brush, Line, Rectangle, FilledRectangle, Fill, Select };

constexpr int kEditToolCount = 6;

// "Brush", "Line", "Rectangle", "Filled Rectangle", "Fill", "Select".
wxString EditToolName(EditTool tool);

// The tool's item in the Tools menu, with its key: "&Brush\tB", ...,
// "F&illed Rectangle\tShift+R".
wxString EditToolMenuLabel(EditTool tool);

// The key that chooses the tool, as its tooltip shows it: "B", ..., "Shift+R".
wxString EditToolKey(EditTool tool);

#endif
