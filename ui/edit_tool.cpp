#include "ui/edit_tool.h"

#include <wx/intl.h>

wxString EditToolName(EditTool tool)
{
    switch (tool) {
    case EditTool::Brush:
        return wxTRANSLATE("Brush");
    case EditTool::Line:
        return wxTRANSLATE("Line");
    case EditTool::Rectangle:
        return wxTRANSLATE("Rectangle");
    case EditTool::FilledRectangle:
        return wxTRANSLATE("Filled Rectangle");
    case EditTool::Fill:
        return wxTRANSLATE("Fill");
    case EditTool::Select:
        return wxTRANSLATE("Select");
    }
    return wxString();
}

wxString EditToolTitle(EditTool tool)
{
    return wxGetTranslation(EditToolName(tool));
}
