/*
 * Gathers the program's name, version, licence, icon and run-time toolkit details into a
 * wxAboutDialogInfo, which ShowAboutBox passes to wxWidgets' own dialog. The information is built
 * anew on each call, so its translated texts follow the language in use at that moment.
 */
#include "ui/about_box.h"

#include <wx/intl.h>
#include <wx/platinfo.h>
#include <wx/utils.h>

#include "pitmaze_licence.h"
#include "pitmaze_version.h"
#include "ui/app_icon.h"

namespace {

// "wxWidgets 3.2.2, GTK 3.24.38": the library and the native toolkit under
// it, as found at run time.
wxString ToolkitVersionText()
{
    wxString text = wxGetLibraryVersionInfo().GetVersionString();
    const wxPlatformInfo& platform = wxPlatformInfo::Get();
    // Without a positive major version the text ends after the library's part, so no meaningless
    // toolkit number is shown.
    if (platform.GetToolkitMajorVersion() > 0) {
        // The port's short name comes in lower case, such as "gtk", hence Upper.
        text += wxString::Format(", %s %d.%d.%d", platform.GetPortIdShortName().Upper(),
                                 platform.GetToolkitMajorVersion(),
                                 platform.GetToolkitMinorVersion(),
                                 platform.GetToolkitMicroVersion());
    }
    return text;
}

}  // namespace

wxAboutDialogInfo PitmazeAboutInfo()
{
    wxAboutDialogInfo info;
    info.SetName("Pitmaze");
    info.SetVersion(PITMAZE_VERSION);
    // TRANSLATORS: the About box; %s is the toolkit and its version
    // ("wxWidgets 3.2.2, GTK 3.24.38").
    info.SetDescription(wxString::Format(_("A level editor for the 50 levels of an NES maze game ROM.\n\n"
                                           "Released under the MIT License.\n"
                                           "Built with %s."),
                                         ToolkitVersionText()));
    info.SetCopyright(_("Copyright (c) 2026 The Pitmaze authors"));
    info.SetLicence(kPitmazeLicence);
    info.SetIcon(AppIconBundle().GetIcon(64));
    return info;
}

void ShowAboutBox(wxWindow* parent)
{
    wxAboutBox(PitmazeAboutInfo(), parent);
}
