#ifndef PITMAZE_TESTS_GUI_SLOT_DIALOG_ANSWER_H
#define PITMAZE_TESTS_GUI_SLOT_DIALOG_ANSWER_H

#include <gtest/gtest.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

// The slot dialog of "Move to...", "Swap with..." and "Copy to..." expected
// by wxTEST_DIALOG: checks its prompt and its number field (1-50, proposing
// `proposed`), types `slot` and accepts.
class AnswerSlotDialog : public wxExpectModalBase<wxNumberEntryDialog, AnswerSlotDialog>
{
public:
    AnswerSlotDialog(const wxString& prompt, int proposed, int slot)
        : m_prompt(prompt), m_proposed(proposed), m_slot(slot)
    {
    }

protected:
    int OnInvoked(wxNumberEntryDialog* dialog) const override
    {
        bool prompted = false;
        bool typed = false;
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                prompted = prompted || text->GetLabel() == m_prompt;
            if (auto* field = dynamic_cast<wxSpinCtrl*>(child)) {
                EXPECT_EQ(field->GetMin(), 1);
                EXPECT_EQ(field->GetMax(), 50);
                EXPECT_EQ(field->GetValue(), m_proposed);
                field->SetValue(m_slot);
                typed = true;
            }
        }
        EXPECT_TRUE(prompted) << m_prompt;
        EXPECT_TRUE(typed) << "no number field";
        return wxID_OK;
    }

private:
    wxString m_prompt;
    int m_proposed;
    int m_slot;
};

#endif
