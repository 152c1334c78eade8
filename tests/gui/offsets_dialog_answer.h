#ifndef PITMAZE_TESTS_GUI_OFFSETS_DIALOG_ANSWER_H
#define PITMAZE_TESTS_GUI_OFFSETS_DIALOG_ANSWER_H

#include <functional>

#include <wx/testing.h>

#include "ui/file_offsets_dialog.h"

// The File Offsets dialog expected by wxTEST_DIALOG: `act` runs while the
// dialog is shown (it may type into the fields or press a preset) and
// returns the button that ends it. The dialog's own conversion after the
// modal loop still runs, so tests see what the user would get.
class AnswerOffsetsDialog : public wxExpectModalBase<FileOffsetsDialog, AnswerOffsetsDialog>
{
public:
    explicit AnswerOffsetsDialog(std::function<int(FileOffsetsDialog*)> act) : m_act(std::move(act))
    {
    }

protected:
    int OnInvoked(FileOffsetsDialog* dialog) const override { return m_act(dialog); }

private:
    std::function<int(FileOffsetsDialog*)> m_act;
};

// Accepts the dialog as it was filled in.
inline AnswerOffsetsDialog AcceptOffsets()
{
    return AnswerOffsetsDialog([](FileOffsetsDialog*) { return wxID_OK; });
}

// Types `offsets` into the four fields, in hexadecimal, and accepts them.
AnswerOffsetsDialog AcceptOffsets(const RomOffsets& offsets);

// Presses a button of the dialog as a click would.
void PressButton(wxWindow* button);

#endif
