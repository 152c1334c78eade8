#ifndef PITMAZE_TESTS_GUI_PREFERENCES_ANSWER_H
#define PITMAZE_TESTS_GUI_PREFERENCES_ANSWER_H

#include <functional>
#include <utility>

#include <wx/testing.h>

#include "ui/preferences_dialog.h"

// The Preferences dialog expected by wxTEST_DIALOG: `act` fills it in, then
// it is accepted.
class AnswerPreferences : public wxExpectModalBase<PreferencesDialog, AnswerPreferences>
{
public:
    explicit AnswerPreferences(std::function<void(PreferencesDialog*)> act)
        : m_act(std::move(act))
    {
    }

protected:
    int OnInvoked(PreferencesDialog* dialog) const override
    {
        m_act(dialog);
        return wxID_OK;
    }

private:
    std::function<void(PreferencesDialog*)> m_act;
};

#endif
