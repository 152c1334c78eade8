#include "ui/dialog_front.h"

#include <memory>

#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace {

void BringForward(wxDialog& dialog)
{
    if (!dialog.IsShown())
        return;
    dialog.Raise();
    wxWindow* const focus = wxWindow::FindFocus();
    if (focus != nullptr && wxGetTopLevelParent(focus) == &dialog)
        focus->SetFocus();
    else
        dialog.SetFocus();
}

// Follows the dialog's parent window while the dialog is shown: a window
// manager that activates the parent (one that has just come on the
// screen) puts it above the dialog, and the dialog comes forward again.
class ParentFollower
{
public:
    explicit ParentFollower(wxDialog& dialog) : m_dialog(dialog) {}
    ~ParentFollower() { Follow(false); }
    ParentFollower(const ParentFollower&) = delete;
    ParentFollower& operator=(const ParentFollower&) = delete;

    void Follow(bool follow)
    {
        if (m_parent != nullptr) {
            m_parent->Unbind(wxEVT_ACTIVATE, &ParentFollower::OnParentActivated, this);
            m_parent = nullptr;
        }
        if (follow && m_dialog.GetParent() != nullptr) {
            m_parent = wxGetTopLevelParent(m_dialog.GetParent());
            m_parent->Bind(wxEVT_ACTIVATE, &ParentFollower::OnParentActivated, this);
        }
    }

private:
    void OnParentActivated(wxActivateEvent& event)
    {
        event.Skip();
        if (event.GetActive())
            m_dialog.CallAfter([dialog = &m_dialog] { BringForward(*dialog); });
    }

    wxDialog& m_dialog;
    wxWindow* m_parent = nullptr;
};

}  // namespace

void BringForwardWhenShown(wxDialog& dialog)
{
    // Asked when shown, once the window manager has placed it (the idle
    // time after that), and each time the parent is activated meanwhile.
    auto follower = std::make_shared<ParentFollower>(dialog);
    dialog.Bind(wxEVT_SHOW, [&dialog, follower](wxShowEvent& event) {
        event.Skip();
        follower->Follow(event.IsShown());
        if (event.IsShown())
            dialog.CallAfter([&dialog] { BringForward(dialog); });
    });
    dialog.Bind(wxEVT_DESTROY, [&dialog, follower](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == &dialog)
            follower->Follow(false);
    });
}

FocusAfterDialogs::FocusAfterDialogs(wxWindow& target) : m_target(target)
{
    Register();
}

FocusAfterDialogs::~FocusAfterDialogs()
{
    Unregister();
}

int FocusAfterDialogs::Enter(wxDialog* WXUNUSED(dialog))
{
    return wxID_NONE;  // shown as usual
}

void FocusAfterDialogs::Exit(wxDialog* WXUNUSED(dialog))
{
    // After the toolkit has given the focus back to what had it, and only
    // when no other modal dialog is still up (one opened from another).
    wxWindow& target = m_target;
    target.CallAfter([&target] {
        for (wxWindow* window : wxTopLevelWindows) {
            const auto* dialog = dynamic_cast<const wxDialog*>(window);
            if (dialog != nullptr && dialog->IsModal())
                return;
        }
        if (target.IsShownOnScreen())
            target.SetFocus();
    });
}
