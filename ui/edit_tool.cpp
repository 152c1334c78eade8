#include "ui/edit_tool.h"

namespace {

struct ToolTexts {
    const char* name;
    const char* label;  // the menu item without its key
    const char* key;
};

ToolTexts TextsOf(EditTool tool)
{
    switch (tool) {
    case EditTool::Brush:
        return {"Brush", "&Brush", "B"};
    case EditTool::Line:
        return {"Line", "&Line", "L"};
    case EditTool::Rectangle:
        return {"Rectangle", "&Rectangle", "R"};
    case EditTool::FilledRectangle:
        return {"Filled Rectangle", "F&illed Rectangle", "Shift+R"};
    case EditTool::Fill:
        return {"Fill", "&Fill", "F"};
    case EditTool::Select:
        return {"Select", "&Select", "S"};
    }
    return {"", "", ""};
}

}  // namespace

wxString EditToolName(EditTool tool)
{
    return TextsOf(tool).name;
}

wxString EditToolMenuLabel(EditTool tool)
{
    const ToolTexts texts = TextsOf(tool);
    return wxString(texts.label) + "\t" + texts.key;
}

wxString EditToolKey(EditTool tool)
{
    return TextsOf(tool).key;
}
