// Help > About Pitmaze, and the window's icons at every installed size.

#include "ui/about_box.h"

#include <string>

#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "pitmaze_version.h"
#include "tests/gui/gui_test_support.h"
#include "ui/app_icon.h"

namespace {

TEST(AboutBoxTest, HelpMenuComesLastAfterLevelAndTools)
{
    wxMenuBar* bar = TheMainFrame()->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    const int level = bar->FindMenu("Level");
    ASSERT_NE(level, wxNOT_FOUND);
    // With Level at index 4, the bar must hold 7 menus, Tools at 5 and Help at 6. The check is
    // fatal because the lines below fetch menus by these positions.
    ASSERT_EQ(static_cast<size_t>(level) + 3, bar->GetMenuCount())
        << "Tools must follow Level, and Help come last";
    EXPECT_EQ(bar->GetMenuLabel(level + 1), "&Tools");
    EXPECT_EQ(bar->GetMenuLabel(level + 2), "&Help");

    wxMenu* help = bar->GetMenu(level + 2);
    ASSERT_EQ(help->GetMenuItemCount(), 2u);
    // The escaped bytes are the UTF-8 form of the ellipsis, hence FromUTF8. The label keeps its
    // ampersand and, after the tab, its shortcut.
    EXPECT_EQ(help->FindItemByPosition(0)->GetItemLabel(), wxString::FromUTF8("&Keyboard Shortcuts\xE2\x80\xA6\tF1"));
    const wxMenuItem* about = help->FindItemByPosition(1);
    EXPECT_EQ(about->GetItemLabel(), wxString::FromUTF8("&About Pitmaze\xE2\x80\xA6"));
    EXPECT_EQ(about->GetId(), wxID_ABOUT);
    EXPECT_TRUE(about->IsEnabled());
}

TEST(AboutBoxTest, NamesVersionLicenceAndToolkit)
{
    const wxAboutDialogInfo info = PitmazeAboutInfo();
    EXPECT_EQ(info.GetName(), "Pitmaze");
    EXPECT_EQ(info.GetVersion(), PITMAZE_VERSION);
    EXPECT_EQ(info.GetCopyright(), "Copyright (c) 2026 The Pitmaze authors");

    const wxString description = info.GetDescription();
    EXPECT_TRUE(description.Contains("MIT License")) << description;
    // The version is asked of the wxWidgets library in use, so a toolkit upgrade needs no change
    // here.
    EXPECT_TRUE(description.Contains(wxGetLibraryVersionInfo().GetVersionString())) << description;

    // The whole licence, as in LICENSE.
    const wxString licence = info.GetLicence();
    EXPECT_TRUE(licence.StartsWith("MIT License\n\nCopyright (c) 2026 The Pitmaze authors\n"))
        << licence;
    // The warranty paragraph comes late in the licence, so a text cut short after the heading
    // fails here.
    EXPECT_TRUE(licence.Contains("THE SOFTWARE IS PROVIDED \"AS IS\"")) << licence;
    EXPECT_TRUE(info.GetIcon().IsOk());
}

// Every size of the window's icon is the PNG that is installed for the
// desktop, pixel for pixel: one drawing, whatever size the desktop shows.
TEST(AboutBoxTest, WindowIconsAreTheInstalledIcons)
{
    // Image handlers are shared by the whole process, so PNG is added only if no earlier code did
    // so. wxImage takes ownership of the handler.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxIconBundle icons = TheMainFrame()->GetIcons();
    EXPECT_EQ(icons.GetIconCount(), std::size(kAppIconSizes));

    for (int size : kAppIconSizes) {
        SCOPED_TRACE(size);
        const wxString png = wxString::Format("%s/icons/%dx%d/org.pitmaze.Pitmaze.png",
                                              PITMAZE_DIST_DIR, size, size);
        wxImage installed;
        ASSERT_TRUE(installed.LoadFile(png, wxBITMAP_TYPE_PNG)) << png;
        // Without a fallback, a missing size gives an invalid icon instead of another size
        // standing in for it.
        const wxIcon icon = icons.GetIcon(size, wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk());
        const wxImage shown = icon.ConvertToImage();
        // Both sizes must hold before the loop, which reads the two images at the same
        // coordinates.
        ASSERT_EQ(shown.GetSize(), wxSize(size, size));
        ASSERT_EQ(installed.GetSize(), wxSize(size, size));

        int differences = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Transparency must agree at each pixel, but the colour under a transparent one is
                // not seen and may differ.
                const bool clear = installed.IsTransparent(x, y);
                const bool same = clear == shown.IsTransparent(x, y)
                    && (clear
                        || (installed.GetRed(x, y) == shown.GetRed(x, y)
                            && installed.GetGreen(x, y) == shown.GetGreen(x, y)
                            && installed.GetBlue(x, y) == shown.GetBlue(x, y)));
                // The count goes up only for a differing pixel, and only the first is reported:
                // three differences give one message here and a final count of 3.
                if (!same && differences++ == 0)
                    ADD_FAILURE() << "first difference at " << x << "," << y;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

}  // namespace
