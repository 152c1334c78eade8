// The editor in the language of the environment: the ctest entries
// gui_language_LANG start the test program with LANGUAGE (and the C
// library's locale) set and run these tests alone, with
// PITMAZE_EXPECT_LANGUAGE naming the language that must be in use. In
// the plain run (no such variable) they check English.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/translation.h>

#include "app/settings.h"
#include "level/geometry.h"
#include "level/level_codec.h"
#include "rom/user_language.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/preferences_answer.h"
#include "tests/gui/offsets_dialog_answer.h"
#include "ui/edit_tool.h"
#include "ui/file_offsets_dialog.h"
#include "ui/main_frame.h"
#include "ui/preferences_dialog.h"
#include "ui/shortcuts_dialog.h"
#include "ui/status_texts.h"

namespace {

// The editor with a ROM loaded (the status bar shows texts then, and the
// window has the size a load gives it).
class LanguageTest : public LoadedDocumentTest
{
};

// The language the run must be in; empty for English.
std::string ExpectedLanguage()
{
    const char* language = std::getenv("PITMAZE_EXPECT_LANGUAGE");
    return language != nullptr ? language : "";
}

// A message box expected by wxTEST_DIALOG whose text is kept and which is
// answered with OK.
class KeepMessageBox : public wxExpectModalBase<wxMessageDialog, KeepMessageBox>
{
public:
    explicit KeepMessageBox(wxString* message) : m_message(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_message = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_message;
};

// `english` in the catalog's language; also checks that the catalog
// translates it (unless the run is in English).
wxString Translated(const char* english)
{
    const wxString text = wxGetTranslation(wxString::FromUTF8(english));
    if (!ExpectedLanguage().empty()) {
        EXPECT_NE(text, wxString::FromUTF8(english)) << "not translated: " << english;
    }
    return text;
}

TEST_F(LanguageTest, TheCatalogOfTheEnvironmentsLanguageIsInUse)
{
    EXPECT_EQ(std::string(TranslationLanguage().utf8_str()), ExpectedLanguage());
}

TEST_F(LanguageTest, MenusDialogsAndMessagesSpeakTheLanguage)
{
    MainFrame* frame = TheMainFrame();
    // A menu's title, as the menu bar shows it.
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), Translated("&File"));

    // The File Offsets dialog, opened as a load opens it: its title, then
    // the message that a field holding no number gets.
    wxString title;
    wxString message;
    RomOffsets offsets = kOriginalOffsets;
    wxTEST_DIALOG((void)frame->AskFileOffsets(offsets),
                  AnswerOffsetsDialog([&](FileOffsetsDialog* dialog) {
                      title = dialog->GetTitle();
                      dialog->m_levelStartText->ChangeValue("xyz");
                      EXPECT_FALSE(dialog->TransferDataFromWindow());
                      return wxID_CANCEL;
                  }),
                  KeepMessageBox(&message));
    EXPECT_EQ(title, Translated("File Offsets"));
    wxString field = Translated("Level Start:");
    field.EndsWith(":", &field);
    field.Trim();
    field.Replace(wxString(wxUniChar(0xA0)), wxString());
    field.Replace(wxString(wxUniChar(0x202F)), wxString());
    EXPECT_EQ(message, wxString::Format(Translated("%s is not a hexadecimal number."), field));
}

// The longest usual texts of each status field, in the language in use.
std::vector<std::vector<wxString>> LongestStatusTexts(int64_t capacity)
{
    std::vector<std::vector<wxString>> texts(MainFrame::STATUS_FIELDS);
    texts[MainFrame::STATUS_LEVEL] = {LevelShareText(kLevelCount - 1, 1301)};
    for (int kind = 0; kind < kCellCodes; ++kind)
        texts[MainFrame::STATUS_POINTER].push_back(PointerText(kMapColumns - 1, kMapRows - 1, kind));
    // A selection's size beside its tool's name; the other tools' names alone.
    texts[MainFrame::STATUS_TOOL].push_back(wxString::Format(
        _("%s: %s"), EditToolTitle(EditTool::Select), CellSizeText(kMapColumns, kMapRows)));
    for (int tool = 0; tool < kEditToolCount; ++tool)
        texts[MainFrame::STATUS_TOOL].push_back(EditToolTitle(static_cast<EditTool>(tool)));
    texts[MainFrame::STATUS_GUARDS] = {GuardsText(kMaxGuards, 0, 1), GuardsText(kMaxGuards, 1, 0)};
    // The budget field is as wide as its text for the capacity and for the
    // largest stream there can be.
    texts[MainFrame::STATUS_BUDGET] = {BitBudgetText(capacity, capacity),
                                       BitBudgetText(kMaxStreamBits, capacity)};
    return texts;
}

// Fit at the first window size: each status field holds the longest of
// its usual texts in the language in use, whole (a new window's budget
// field is sized for six-digit numbers until it shows a document).
TEST_F(LanguageTest, StatusFieldsHoldTheirTextsAtTheFirstWindow)
{
    ForgetSettings();
    OwnFrame frame;
    ASSERT_NO_FATAL_FAILURE(ShowAndWait(frame.Get()));
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    const std::vector<std::vector<wxString>> texts = LongestStatusTexts(888888);
    for (int field = 0; field < MainFrame::STATUS_FIELDS; ++field) {
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        for (const wxString& text : texts[field]) {
            // The bar draws its text a few pixels in from the field's edge.
            EXPECT_LE(bar->GetTextExtent(text).x + 4, rect.width)
                << "field " << field << " cuts \"" << text << "\"";
        }
    }
}

// Every dialog's best size fits the screen, and shows its texts whole.
TEST_F(LanguageTest, DialogsFitTheScreen)
{
    const wxRect screen = wxDisplay(TheMainFrame()).GetClientArea();
    MainFrame* frame = TheMainFrame();
    std::vector<wxDialog*> dialogs = {
        new FileOffsetsDialog(frame, wxID_ANY, _("File Offsets")),
        new PreferencesDialog(frame),
        new ShortcutsDialog(frame),
        new wxNumberEntryDialog(frame, _("Level number:"), wxEmptyString, _("Go to Level"), 1, 1,
                                kLevelCount),
    };
    for (wxDialog* dialog : dialogs) {
        const wxSize best = dialog->GetBestSize();
        EXPECT_LE(best.x, screen.width) << dialog->GetTitle();
        EXPECT_LE(best.y, screen.height) << dialog->GetTitle();
        // Every static text shows whole at the dialog's best size.
        dialog->SetSize(best);
        dialog->Layout();
        for (const wxWindow* child : dialog->GetChildren()) {
            if (!child->IsShown() || child->GetLabel().empty())
                continue;
            EXPECT_GE(child->GetSize().x, child->GetBestSize().x)
                << dialog->GetTitle() << ": \"" << child->GetLabel() << "\" is cut";
        }
        dialog->Destroy();
    }
    PumpEventsOnce();
}

void OpenPreferences()
{
    wxCommandEvent command(wxEVT_MENU, wxID_PREFERENCES);
    command.SetEventObject(TheMainFrame());
    TheMainFrame()->ProcessWindowEvent(command);
}

// Preferences > Language: stored in the settings file, shown again, and
// applied only at the next start (the texts of this run stay as they are).
TEST_F(LanguageTest, TheLanguageChosenInPreferencesIsKeptForTheNextStart)
{
    const std::string running = std::string(TranslationLanguage().utf8_str());
    wxTEST_DIALOG(OpenPreferences(), AnswerPreferences([](PreferencesDialog* dialog) {
                      EXPECT_EQ(dialog->m_languageChoice->GetSelection(), 0);
                      EXPECT_EQ(dialog->m_languageChoice->GetString(0),
                                wxGetTranslation("The system's language"));
                      EXPECT_EQ(dialog->m_languageChoice->GetString(2), "Deutsch");
                      dialog->m_languageChoice->SetSelection(2);
                  }));
    EXPECT_EQ(m_app.AppSettings().Language(), "de");
    EXPECT_EQ(Settings(Settings::DefaultPath()).Language(), "de");
    EXPECT_EQ(std::string(TranslationLanguage().utf8_str()), running);

    // Shown again; the system's language again clears it.
    wxTEST_DIALOG(OpenPreferences(), AnswerPreferences([](PreferencesDialog* dialog) {
                      EXPECT_EQ(dialog->m_languageChoice->GetSelection(), 2);
                      dialog->m_languageChoice->SetSelection(0);
                  }));
    EXPECT_EQ(Settings(Settings::DefaultPath()).Language(), "");

    // A language the choice does not offer (written by hand) shows as the
    // system's.
    m_app.AppSettings().SetLanguage("xx");
    wxTEST_DIALOG(OpenPreferences(), AnswerPreferences([](PreferencesDialog* dialog) {
                      EXPECT_EQ(dialog->m_languageChoice->GetSelection(), 0);
                  }));
}

}  // namespace
