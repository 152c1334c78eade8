#include "ui/window_place.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/persist.h>
#include <wx/persist/toplevel.h>
#include <wx/toplevel.h>

namespace {

// How much of the window's top must be on a screen for it to be reached:
// enough of the title bar to take it with the pointer.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 24;

// The names the toolkit gives the fields of a top-level window's geometry
// (its private header wx/private/tlwgeom.h, not installed).
const char kFieldX[] = "x";
const char kFieldY[] = "y";
const char kFieldWidth[] = "w";
const char kFieldHeight[] = "h";
const char kFieldMaximised[] = "Maximized";

// `window` on the screen `screen` that shows its title bar: a width or a
// height larger than the screen's becomes the screen's, the window then
// lying along that side of it; a window that fits stays as it is.
wxRect FitToScreen(const wxRect& window, const wxRect& screen)
{
    wxRect fitted = window;
    if (window.width > screen.width) {
        fitted.width = screen.width;
        fitted.x = screen.x;
    }
    if (window.height > screen.height) {
        fitted.height = screen.height;
        fitted.y = screen.y;
    }
    return fitted;
}

// The toolkit's persistence manager with the window's fields in a
// Settings::WindowPlace: the settings check the values read from the file
// and write them under their own names. The toolkit's other fields
// (minimised, the frame's decorations, the maximised place on Windows) are
// not kept; nothing else of the program is made persistent.
class WindowPlacePersistence : public wxPersistenceManager
{
public:
    using wxPersistenceManager::RestoreValue;
    using wxPersistenceManager::SaveValue;

    void Restore(wxTopLevelWindow* window, const Settings::WindowPlace& place)
    {
        wxPersistenceManager::Set(*this);
        m_restoring = &place;
        if (Find(window) == nullptr)
            wxPersistentRegisterAndRestore(window);
        else
            wxPersistenceManager::Restore(window);
        m_restoring = nullptr;
    }

    void Remember(const wxTopLevelWindow* window, Settings::WindowPlace& place)
    {
        wxPersistenceManager::Set(*this);
        m_window = window;
        m_saving = &place;
        Save(const_cast<wxTopLevelWindow*>(window));
        m_saving = nullptr;
        m_window = nullptr;
    }

    bool RestoreValue(const wxPersistentObject& who, const wxString& name, int* value) override
    {
        if (m_restoring == nullptr || !m_restoring->known || who.GetKind() != wxPERSIST_TLW_KIND)
            return false;
        const auto* window = static_cast<const wxTopLevelWindow*>(who.GetObject());
        const Settings::WindowPlace& place = *m_restoring;
        const bool sized = window->HasFlag(wxRESIZE_BORDER);  // else the content decides
        if (name == kFieldX)
            *value = place.x;
        else if (name == kFieldY)
            *value = place.y;
        else if (name == kFieldWidth && sized)
            *value = place.width;
        else if (name == kFieldHeight && sized)
            *value = place.height;
        else if (name == kFieldMaximised && window->HasFlag(wxMAXIMIZE_BOX))
            *value = place.maximised ? 1 : 0;
        else
            return false;
        return true;
    }

    bool SaveValue(const wxPersistentObject& who, const wxString& name, int value) override
    {
        // Only Remember stores: not the toolkit's save when a window is
        // destroyed, which would write to whatever settings are open then.
        if (m_saving == nullptr || who.GetKind() != wxPERSIST_TLW_KIND)
            return true;
        Settings::WindowPlace& place = *m_saving;
        const bool keepPlace = place.known && m_window->IsMaximized();
        if (name == kFieldMaximised)
            place.maximised = value != 0;
        else if (keepPlace)
            return true;
        else if (name == kFieldX)
            place.x = value;
        else if (name == kFieldY)
            place.y = value;
        else if (name == kFieldWidth)
            place.width = value;
        else if (name == kFieldHeight)
            place.height = value;
        return true;
    }

protected:
    wxConfigBase* GetConfig() const override { return nullptr; }

private:
    const Settings::WindowPlace* m_restoring = nullptr;
    Settings::WindowPlace* m_saving = nullptr;
    const wxTopLevelWindow* m_window = nullptr;
};

// The toolkit keeps one persistence manager for the whole program, by
// reference (wxPersistenceManager::Set); this is it, installed on first use.
WindowPlacePersistence g_persistence;

}  // namespace

void RestoreWindowPlace(wxTopLevelWindow* window, const Settings::WindowPlace& place)
{
    g_persistence.Restore(window, place);
    if (!place.known)
        return;
    const wxRect rect = window->GetRect();
    const wxRect placed = PlaceOnScreens(rect, ScreenAreas());
    if (placed != rect)
        window->SetSize(placed);
}

bool RememberWindowPlace(const wxTopLevelWindow* window, Settings::WindowPlace& place)
{
    if (window->IsIconized())
        return false;
    Settings::WindowPlace stored = place;
    g_persistence.Remember(window, stored);
    stored.known = true;
    place = stored;
    return true;
}

wxRect PlaceOnScreens(const wxRect& window, const std::vector<wxRect>& screens)
{
    if (screens.empty())
        return window;
    const wxRect grip(window.x, window.y, std::max(1, window.width), kGripHeight);
    for (const wxRect& screen : screens) {
        const wxRect shown = screen.Intersect(grip);
        if (shown.width >= std::min(kGripWidth, window.width) && shown.height >= kGripHeight / 2)
            return FitToScreen(window, screen);
    }
    const wxRect& primary = screens.front();
    wxRect placed = window;
    placed.width = std::min(window.width, primary.width);
    placed.height = std::min(window.height, primary.height);
    placed.x = primary.x + (primary.width - placed.width) / 2;
    placed.y = primary.y + (primary.height - placed.height) / 2;
    return placed;
}

std::vector<wxRect> ScreenAreas()
{
    std::vector<wxRect> areas;
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxDisplay display(i);
        if (display.IsPrimary())
            areas.insert(areas.begin(), display.GetClientArea());
        else
            areas.push_back(display.GetClientArea());
    }
    return areas;
}
