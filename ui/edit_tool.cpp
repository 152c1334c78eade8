#include "ui/edit_tool.h"

wxString EditToolName(EditTool tool)
{
    switch (tool) {
    case EditTool::Brush:
        return "Brush";
    case EditTool::Line:
        return "Line";
    case EditTool::Rectangle:
        return "Rectangle";
    case EditTool::FilledRectangle:
        return "Filled Rectangle";
    case EditTool::Fill:
        return "Fill";
    case EditTool::Select:
        return "Select";
    }
    return wxString();
}
