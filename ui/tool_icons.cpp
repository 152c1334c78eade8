#include "ui/tool_icons.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "pitmaze_tool_icons.h"

namespace {

wxBitmap FromPng(const unsigned char* data, size_t size)
{
    // The PNG reader is the toolkit's own, registered once for the run.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(data, size);
    return wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG));
}

template <size_t Small, size_t Large>
wxBitmapBundle Icon(const unsigned char (&small)[Small], const unsigned char (&large)[Large])
{
    return wxBitmapBundle::FromBitmaps(FromPng(small, Small), FromPng(large, Large));
}

}  // namespace

wxBitmapBundle ToolIcon(EditTool tool)
{
    switch (tool) {
    case EditTool::Brush:
        return Icon(kToolIcon_brush_24, kToolIcon_brush_48);
    case EditTool::Line:
        return Icon(kToolIcon_line_24, kToolIcon_line_48);
    case EditTool::Rectangle:
        return Icon(kToolIcon_rectangle_24, kToolIcon_rectangle_48);
    case EditTool::FilledRectangle:
        return Icon(kToolIcon_filled_rectangle_24, kToolIcon_filled_rectangle_48);
    case EditTool::Fill:
        return Icon(kToolIcon_fill_24, kToolIcon_fill_48);
    case EditTool::Select:
        return Icon(kToolIcon_select_24, kToolIcon_select_48);
    }
    return wxBitmapBundle();
}

wxBitmapBundle UndoIcon()
{
    return Icon(kToolIcon_undo_24, kToolIcon_undo_48);
}

wxBitmapBundle RedoIcon()
{
    return Icon(kToolIcon_redo_24, kToolIcon_redo_48);
}
