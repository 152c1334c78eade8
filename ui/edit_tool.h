#ifndef PITMAZE_UI_EDIT_TOOL_H
#define PITMAZE_UI_EDIT_TOOL_H

#include <wx/string.h>

// The editing tools of the level view, in the order of the Tools menu.
enum class EditTool { Brush, Line, Rectangle, FilledRectangle, Fill, Select };

constexpr int kEditToolCount = 6;

// "Brush", "Line", "Rectangle", "Filled Rectangle", "Fill", "Select": the
// English name, which the settings file also keeps.
wxString EditToolName(EditTool tool);

// The name in the user's language, as the tool bar and status bar show it.
wxString EditToolTitle(EditTool tool);

#endif
