/*
 * Drives the file offsets dialog as a user would and checks how four ROM offsets travel between
 * m_offsets and the hexadecimal text fields. Offsets are put into m_offsets before the dialog is
 * shown; wxTEST_DIALOG then hands the modal call to a lambda, which types, presses buttons and
 * returns the id that ends the dialog. The outcome is read back from m_offsets, converted after
 * wxID_OK and untouched after wxID_CANCEL. AcceptOffsets and PressButton sit outside the unnamed
 * namespaces, so they have external linkage, unlike the other helpers.
 */
#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "tests/gui/gui_test_support.h"
#include "tests/gui/offsets_dialog_answer.h"

namespace {

// What a user types for `value`: hexadecimal, with a minus sign when negative.
wxString TypedHex(int32_t value)
{
    if (value >= 0)
        return FormatHexOffset(value);
    // Negating in 64 bits avoids the signed overflow that -2147483648 would cause in 32. For -16
    // the text is a minus sign followed by the digits of 16, "-10".
    return "-" + FormatHexOffset(static_cast<int32_t>(-static_cast<int64_t>(value)));
}

}  // namespace

AnswerOffsetsDialog AcceptOffsets(const RomOffsets& offsets)
{
    // Captures the offsets by value because the lambda runs later, when the caller's argument may
    // be gone.
    return AnswerOffsetsDialog([offsets](FileOffsetsDialog* dialog) {
        dialog->m_levelStartText->SetValue(TypedHex(offsets.levelStart));
        dialog->m_levelStopText->SetValue(TypedHex(offsets.levelStop));
        dialog->m_graphicsText->SetValue(TypedHex(offsets.graphicsOffset));
        dialog->m_paletteText->SetValue(TypedHex(offsets.paletteOffset));
        return wxID_OK;
    });
}

// Delivers the click synchronously: the handlers have run by the time this returns, so a caller
// can read the fields straight away. An event built by hand carries no source object, hence the
// explicit SetEventObject.
void PressButton(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

namespace {

// Borrowed pointers into the strings that TextsOf fills; they are valid only while that storage
// lives and is not changed.
struct FieldTexts {
    const char* start;
    const char* stop;
    const char* graphics;
    const char* palette;
};

// Overwrites all four strings in the order start, stop, graphics, palette. Callers may ignore the
// result and index the storage in that same order.
FieldTexts TextsOf(const FileOffsetsDialog& dialog, std::string storage[4])
{
    storage[0] = dialog.m_levelStartText->GetValue().ToStdString();
    storage[1] = dialog.m_levelStopText->GetValue().ToStdString();
    storage[2] = dialog.m_graphicsText->GetValue().ToStdString();
    storage[3] = dialog.m_paletteText->GetValue().ToStdString();
    return {storage[0].c_str(), storage[1].c_str(), storage[2].c_str(), storage[3].c_str()};
}

// Shows a dialog filled with `initial`, lets `act` work on it, and returns
// the dialog's result; `accepted` receives m_offsets afterwards.
int RunDialog(const RomOffsets& initial, std::function<int(FileOffsetsDialog*)> act,
              RomOffsets& accepted)
{
    FileOffsetsDialog dialog(TheMainFrame(), wxID_ANY, "ignored");
    // Must precede ShowModal, since the fields are filled from m_offsets when the dialog is shown.
    dialog.m_offsets = initial;
    int result = 0;
    wxTEST_DIALOG(result = dialog.ShowModal(), AnswerOffsetsDialog(std::move(act)));
    // Copied whatever the result, so a cancelled dialog can be checked for unchanged offsets too.
    accepted = dialog.m_offsets;
    return result;
}

}  // namespace

TEST(FileOffsetsDialog, ShowsItsTitleControlsAndTheOffsetsInHexadecimal)
{
    FileOffsetsDialog dialog(TheMainFrame(), wxID_ANY, "ignored");
    EXPECT_EQ(dialog.GetTitle(), "File Offsets");
    EXPECT_EQ(dialog.m_originalButton->GetId(), 6999);
    EXPECT_EQ(dialog.m_expandedButton->GetId(), 7000);
    EXPECT_EQ(dialog.m_okButton->GetLabelText(), "OK");
    EXPECT_EQ(dialog.m_cancelButton->GetLabelText(), "Cancel");
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));

    // The keyboard order is the creation order.
    const wxWindowList& children = dialog.GetChildren();
    const wxWindow* expected[] = {dialog.m_okButton, dialog.m_cancelButton, dialog.m_presetBox,
                                  dialog.m_originalButton, dialog.m_expandedButton,
                                  dialog.m_levelStartLabel, dialog.m_levelStartText,
                                  dialog.m_levelStopLabel, dialog.m_levelStopText,
                                  dialog.m_graphicsLabel, dialog.m_graphicsText,
                                  dialog.m_paletteLabel, dialog.m_paletteText};
    // Fatal on a mismatch, because the loop below indexes expected once per child and would run
    // past its end if there were more children.
    ASSERT_EQ(children.size(), std::size(expected));
    size_t i = 0;
    for (const wxWindow* child : children)
        EXPECT_EQ(child, expected[i++]) << "child " << i - 1;

    // Worked through for the last value: 910 is 3 * 256 + 8 * 16 + 14, which shows as "38E"
    // without prefix or leading zeros.
    dialog.m_offsets = {10888, 16394, 22032, 910};
    dialog.ShowOffsets();
    std::string storage[4];
    const FieldTexts texts = TextsOf(dialog, storage);
    EXPECT_STREQ(texts.start, "2A88");
    EXPECT_STREQ(texts.stop, "400A");
    EXPECT_STREQ(texts.graphics, "5610");
    EXPECT_STREQ(texts.palette, "38E");

    // A negative offset is shown as its 32-bit two's complement pattern, not with a minus sign.
    // Typing that pattern back gives a large positive number instead, see the "FFFFFFF0" case
    // further down.
    dialog.m_offsets = {-16, 0, 0, 0};
    dialog.ShowOffsets();
    EXPECT_EQ(dialog.m_levelStartText->GetValue(), "FFFFFFF0");
}

TEST(FileOffsetsDialog, PresetsReplaceWhateverWasTyped)
{
    std::string afterExpanded[4];
    std::string afterOriginal[4];
    RomOffsets accepted;
    RunDialog({1, 2, 3, 4},
              [&](FileOffsetsDialog* dialog) {
                  // Text that OK would refuse; a preset has to overwrite it without trying to
                  // convert it first.
                  dialog->m_levelStartText->SetValue("junk");
                  dialog->m_paletteText->SetValue("1234");
                  PressButton(dialog->m_expandedButton);
                  TextsOf(*dialog, afterExpanded);
                  PressButton(dialog->m_originalButton);
                  TextsOf(*dialog, afterOriginal);
                  // The last press decides what is accepted: 0x10, 0x4010, 0x9610 and 0x438E are
                  // the 16, 16400, 38416 and 17294 expected below.
                  PressButton(dialog->m_expandedButton);
                  return wxID_OK;
              },
              accepted);
    EXPECT_EQ(afterExpanded[0], "10");
    EXPECT_EQ(afterExpanded[1], "4010");
    EXPECT_EQ(afterExpanded[2], "9610");
    EXPECT_EQ(afterExpanded[3], "438E");
    EXPECT_EQ(afterOriginal[0], "2A88");
    EXPECT_EQ(afterOriginal[1], "400A");
    EXPECT_EQ(afterOriginal[2], "5610");
    EXPECT_EQ(afterOriginal[3], "38E");
    EXPECT_EQ(accepted.levelStart, 16);
    EXPECT_EQ(accepted.levelStop, 16400);
    EXPECT_EQ(accepted.graphicsOffset, 38416);
    EXPECT_EQ(accepted.paletteOffset, 17294);
}

TEST(FileOffsetsDialog, OkConvertsEachTextAsHexadecimal)
{
    // The prefix is optional, case does not matter and surrounding blanks are dropped. Numbers
    // beyond 32 bits are clamped, not wrapped: FFFFFFF0 is 4294967280 and becomes 2147483647. The
    // smallest value is written as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0x2a88", 10888}, {"2A88", 10888}, {"   2a88", 10888}, {"2a88\t ", 10888},
        {" 0X38e ", 910},  {"0", 0},        {"-10", -16},
        {"FFFFFFF0", 2147483647},           {"-FFFFFFFFF", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RomOffsets accepted;
        // The text goes into the graphics field, which is never corrected.
        RunDialog(kOriginalOffsets,
                  [&](FileOffsetsDialog* dialog) {
                      dialog->m_graphicsText->SetValue(wxString::FromUTF8(c.text));
                      // Called directly to see its return value, which RunDialog does not report.
                      EXPECT_TRUE(dialog->TransferDataFromWindow());
                      return wxID_OK;
                  },
                  accepted);
        EXPECT_EQ(accepted.graphicsOffset, c.value);
        EXPECT_EQ(accepted.levelStart, 10888);
        EXPECT_EQ(accepted.paletteOffset, 910);
    }
}

// OK with a field that is not one whole hexadecimal number names the field
// (by its label) in an error box and leaves the dialog open, the field in
// focus; nothing is converted.
TEST(FileOffsetsDialog, OkRefusesAFieldThatIsNotAWholeHexadecimalNumber)
{
    // One literal is split in two because a \x escape takes every hexadecimal digit that follows,
    // and would swallow the "2A88".
    const char* const texts[] = {
        "zz", "", "   ", "0x", "2a88 tail", "12G4", "- 5", "0x-5", "1 2",
        // Characters outside ASCII are stray text like any other.
        "2A88\xc3\xa9", "\xc3\xa9" "2A88", "38E\xe2\x80\x83",
    };
    // Pointers to members let one loop body put the bad text into each field in turn, while the
    // other three keep valid numbers.
    const struct {
        wxTextCtrl* FileOffsetsDialog::*field;
        const char* name;
    } fields[] = {
        {&FileOffsetsDialog::m_levelStartText, "Level Start"},
        {&FileOffsetsDialog::m_levelStopText, "Level Stop"},
        {&FileOffsetsDialog::m_graphicsText, "Graphics"},
        {&FileOffsetsDialog::m_paletteText, "Palettes"},
    };
    for (const auto& f : fields)
    for (const char* text : texts) {
        SCOPED_TRACE(std::string(f.name) + ": \"" + text + "\"");
        FileOffsetsDialog dialog(TheMainFrame(), wxID_ANY, "ignored");
        dialog.m_offsets = kOriginalOffsets;
        bool focused = false;
        int result = 0;
        // The expectations are met in order: the dialog opens first, and the error box appears
        // while its lambda is still pressing OK.
        wxTEST_DIALOG(result = dialog.ShowModal(),
                      AnswerOffsetsDialog([&](FileOffsetsDialog* shown) {
                          (shown->*f.field)->SetValue(wxString::FromUTF8(text));
                          // A click on OK: the dialog would end here if the
                          // text were accepted (and, not being really modal
                          // under the test hook, assert).
                          PressButton(shown->m_okButton);
                          // Read before the lambda returns, while the dialog is still open.
                          focused = wxWindow::FindFocus() == shown->*f.field;
                          return wxID_CANCEL;
                      }),
                      ExpectMessageBox(wxString(f.name) + " is not a hexadecimal number.", "Error",
                                       wxOK | wxICON_ERROR, wxID_OK));
        EXPECT_EQ(result, wxID_CANCEL);
        EXPECT_TRUE(focused);
        EXPECT_EQ(dialog.m_offsets.levelStart, kOriginalOffsets.levelStart);
        EXPECT_EQ(dialog.m_offsets.paletteOffset, kOriginalOffsets.paletteOffset);
    }
}

TEST(FileOffsetsDialog, OkCorrectsALevelStopNotAboveTheStart)
{
    // A stop at or below the start becomes start + 1, and 3001 after 3000 is already right. At
    // 7FFFFFFF the addition wraps to the smallest 32-bit value, yet the range size still comes out
    // as 1.
    const struct {
        const char* start;
        const char* stop;
        int32_t expectedStop;
    } cases[] = {
        {"3000", "2000", 0x3001},
        {"3000", "3000", 0x3001},
        {"3000", "3001", 0x3001},
        {"7FFFFFFF", "0", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        RomOffsets accepted;
        RunDialog(kOriginalOffsets,
                  [&](FileOffsetsDialog* dialog) {
                      dialog->m_levelStartText->SetValue(c.start);
                      dialog->m_levelStopText->SetValue(c.stop);
                      // Negative graphics offsets are accepted as typed; the correction concerns
                      // the level stop alone.
                      dialog->m_graphicsText->SetValue("-5");
                      return wxID_OK;
                  },
                  accepted);
        EXPECT_EQ(accepted.levelStop, c.expectedStop);
        EXPECT_EQ(LevelRangeSize(accepted), 1);
        EXPECT_EQ(accepted.graphicsOffset, -5);
    }
}

TEST(FileOffsetsDialog, CancelLeavesTheOffsetsUnconverted)
{
    const RomOffsets initial = {1, 2, 3, 4};
    RomOffsets accepted;
    const int result = RunDialog(initial,
                                 [](FileOffsetsDialog* dialog) {
                                     // Valid text, so a conversion would show: the start would
                                     // become 65535 and the stop, no longer above it, 65536.
                                     dialog->m_levelStartText->SetValue("FFFF");
                                     return wxID_CANCEL;
                                 },
                                 accepted);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(accepted.levelStart, 1);
    EXPECT_EQ(accepted.levelStop, 2);
}
