#include "ui/tool_icons.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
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

// The two PNGs of an icon, each read the first time the tool bar asks for
// its size: at start-up only the size the screen needs is decoded.
class PngPair : public wxBitmapBundleImpl
{
public:
    PngPair(const unsigned char* small, size_t smallSize, const unsigned char* large,
            size_t largeSize)
        : m_small(small), m_smallSize(smallSize), m_large(large), m_largeSize(largeSize)
    {
    }

    wxSize GetDefaultSize() const override { return wxSize(kSmall, kSmall); }

    wxSize GetPreferredBitmapSizeAtScale(double scale) const override
    {
        // The drawn size nearest to the one asked for, as the toolkit's
        // bundle of bitmaps chooses.
        const int wanted = wxRound(kSmall * scale);
        return wanted >= (kSmall + kLarge) / 2 ? wxSize(kLarge, kLarge) : wxSize(kSmall, kSmall);
    }

    wxBitmap GetBitmap(const wxSize& size) override
    {
        const bool large = size.x >= (kSmall + kLarge) / 2;
        wxBitmap& bitmap = large ? m_largeBitmap : m_smallBitmap;
        if (!bitmap.IsOk())
            bitmap = large ? FromPng(m_large, m_largeSize) : FromPng(m_small, m_smallSize);
        if (bitmap.GetSize() == size)
            return bitmap;
        wxBitmap scaled = bitmap;
        wxBitmap::Rescale(scaled, size);
        return scaled;
    }

private:
    static constexpr int kSmall = 24;
    static constexpr int kLarge = 48;
    const unsigned char* m_small;
    size_t m_smallSize;
    const unsigned char* m_large;
    size_t m_largeSize;
    wxBitmap m_smallBitmap;
    wxBitmap m_largeBitmap;
};

template <size_t Small, size_t Large>
wxBitmapBundle Icon(const unsigned char (&small)[Small], const unsigned char (&large)[Large])
{
    return wxBitmapBundle::FromImpl(new PngPair(small, Small, large, Large));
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
