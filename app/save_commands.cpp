// The save commands of the File menu: Save and Save As. The document plans
// a save and writes it; these ask the user about what the plan found.

#include <functional>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/editor_app.h"
#include "app/export_path.h"
#include "app/message_path.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"

namespace {

// Before a save into a file that no longer holds the graphics and palette
// that were read (emptied, cut short, another file): true to write anyway.
bool ConfirmSaveOverLostPictures(wxWindow* parent, const wxString& rom)
{
    const wxString question = wxString::Format(
        _("The ROM %s no longer holds the graphics and palette that were read from it.\n"
          "Save the levels into it anyway?"),
        rom);
    return wxMessageBox(question, _("Save"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent)
        == wxYES;
}

// Writes a backup by `write` (checked first, see RomDocument::KeepBackup)
// and asks what the check or a failure calls for: true to go on with the
// save. An existing backup that the copy would shorten, or that it would
// replace by a copy without the pictures that were read, is kept unless
// the user says otherwise; the save then goes on without a new one.
bool SettleBackup(wxWindow* parent, const wxString& backup, int64_t copyLength, bool lostPictures,
                  const std::function<ReplaceResult(bool)>& write)
{
    const wxString shown = PathInMessage(backup, parent);
    ReplaceResult written = write(true);
    if (written.outcome == ReplaceOutcome::NotWritten && written.error == kWouldShorten) {
        const wxString what = !lostPictures && copyLength < written.oldLength
            ? wxString::Format(_("The backup %s (%lld bytes) would be replaced by a shorter copy "
                                 "of the ROM (%lld bytes)."),
                               shown, static_cast<long long>(written.oldLength),
                               static_cast<long long>(copyLength))
            : wxString::Format(_("The backup %s would be replaced by a copy of the ROM that no "
                                 "longer holds the graphics and palette that were read from it."),
                               shown);
        const wxString question = what + "\n"
            + _("Replace it? No keeps the backup as it is and saves without a new one.");
        if (wxMessageBox(question, _("Backup"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent)
            != wxYES)
            return true;
        written = write(false);
    }
    if (written.outcome != ReplaceOutcome::Written) {
        const wxString question =
            FailureText(wxString::Format(_("The backup %s could not be written."), shown), written.error)
            + "\n" + _("Save without a backup?");
        return wxMessageBox(question, _("Backup"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, parent)
            == wxYES;
    }
    return true;
}

}  // namespace

int EditorApp::SaveRom()
{
    if (!IsRomLoaded())
        return 0;
    EndStroke();  // a stroke still held is saved as one step

    SavePlan plan = m_document.PlanSave(CountLevelBits(), SaveTarget::Rom,
                                        AppSettings().BackupEnabled());
    if (!SettlePlan(plan))
        return 1;
    const SaveResult result = m_document.Save();
    if (result.status != SaveStatus::Saved) {
        // The user is told what became of the ROM, and the changes stay
        // marked as unsaved.
        wxMessageBox(SaveFailureText(result), _("Cannot Save"), wxOK | wxICON_ERROR, Parent());
        return 1;
    }
    // No level differs from the file now; but a file without the pictures
    // that were read does not hold what the window shows, and the changes
    // stay marked until they are somewhere whole (Save As writes them so).
    if (!plan.lostPictures)
        m_session.MarkSaved();
    if (m_frame != nullptr)
        m_frame->ShowDocumentState();
    return 0;
}

bool EditorApp::SettlePlan(SavePlan& plan)
{
    // A refused plan is told as it is; the file is not written and the
    // changes stay unsaved.
    const auto refused = [this](const SavePlan& p) {
        if (p.Refused())
            wxMessageBox(SaveFailureText(p.result), _("Cannot Save"), wxOK | wxICON_ERROR, Parent());
        return p.Refused();
    };
    if (refused(plan))
        return false;
    if (plan.changedOnDisk) {
        if (!ConfirmSaveOverChangedRom())
            return false;
        plan = m_document.PlanSave(plan.result.bits, SaveTarget::Rom, AppSettings().BackupEnabled(),
                                   true);
        if (refused(plan))
            return false;
    }
    if ((plan.lostPictures && !ConfirmSaveOverLostPictures(Parent(), m_document.Path()))
        || !ConfirmGrowth(plan) || (plan.needsBackup && !KeepBackup())) {
        m_document.CancelSave();
        return false;
    }
    return true;
}

bool EditorApp::ConfirmSaveOverChangedRom()
{
    wxMessageDialog question(Parent(),
                             _("The ROM has changed on disk since it was loaded.\n"
                               "Reload it (the changes made here are lost), or save anyway?"),
                             _("ROM Changed on Disk"),
                             wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetYesNoCancelLabels(_("Reload"), _("Save Anyway"), _("Cancel"));
    const int answer = question.ShowModal();
    if (answer == wxID_NO)
        return true;
    if (answer == wxID_YES
        && wxMessageBox(_("Reload the ROM from disk?\nThe changes made since the last save will "
                          "be lost."),
                        _("Reload"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, Parent())
            == wxYES)
        ReloadRom();
    return false;
}

bool EditorApp::KeepBackup()
{
    const int64_t length = m_document.File().Length();
    if (!SettleBackup(Parent(), m_document.BackupPath(), length,
                      m_document.FileLostPictures(m_document.File()),
                      [this](bool checked) { return m_document.KeepBackup(checked); }))
        return false;
    m_document.BackupDone();
    return true;
}

bool EditorApp::ConfirmGrowth(const SavePlan& plan)
{
    // A load past the end of the file was confirmed once; the save that
    // would lengthen the file (a picture taken for a ROM, wrong offsets) is
    // confirmed again, with what it would do.
    if (!plan.WouldGrow())
        return true;
    const wxString question = wxString::Format(
        _("The levels would be written past the end of the file.\n"
          "Save anyway? The file will grow from %lld to %lld bytes."),
        static_cast<long long>(plan.fileSize), static_cast<long long>(plan.streamEnd));
    return wxMessageBox(question, _("Warning"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, Parent())
        == wxYES;
}

int EditorApp::SaveRomAs()
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return 0;
    EndStroke();

    // Levels that do not fit are refused before a name is asked for.
    const SaveResult fit = {SaveStatus::TooLarge, CountLevelBits(), CapacityBits()};
    if (fit.bits > fit.maximum) {
        wxMessageBox(SaveFailureText(fit), _("Cannot Save"), wxOK | wxICON_ERROR, Parent());
        return 1;
    }
    const wxString romPath = RomPath();
    const wxString folder = StartFolder(Settings::FolderKind::SaveAs);
    const wxString path = wxFileSelector(_("Save ROM As"), folder.empty() ? FolderOf(romPath) : folder,
                                         wxFileName(romPath).GetFullName(), wxEmptyString,
                                         wxGetTranslation(kRomWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, Parent());
    if (path.empty())
        return 1;
    RememberFolder(Settings::FolderKind::SaveAs, path);

    // The same file under its own name (or another of its names) is a plain
    // save, with its checks and its backup.
    FileIdentity chosen;
    int error = 0;
    const bool exists = IdentifyFile(PathBytes(path), chosen, error);
    if (exists && chosen.SameFile(m_document.Identity()))
        return SaveRom();

    // The ROM's bytes outside the levels are copied as they are now.
    SavePlan plan = m_document.PlanSave(fit.bits, SaveTarget::NewFile, false);
    if (plan.result.status == SaveStatus::CannotOpen) {
        wxMessageBox(FailureText(wxString::Format(_("Unable to read the ROM %s."),
                                                  PathInMessage(romPath, Parent())),
                                 plan.result.error),
                     _("Cannot Save"), wxOK | wxICON_ERROR, Parent());
        return 1;
    }
    if (plan.changedOnDisk) {
        if (!ConfirmSaveOverChangedRom())
            return 1;
        plan = m_document.PlanSave(fit.bits, SaveTarget::NewFile, false, true);
        if (plan.Refused())
            return 1;
    }
    if ((plan.lostPictures && !ConfirmSaveOverLostPictures(Parent(), romPath))
        || !ConfirmGrowth(plan)) {
        m_document.CancelSave();
        return 1;
    }
    // Over the ROM that was loaded, the backup that a save of it keeps.
    if (exists && m_document.NeedsBackupOfTarget(chosen, AppSettings().BackupEnabled())) {
        if (!SettleBackup(Parent(), path + ".bak", chosen.size, false, [this, &path](bool checked) {
                return m_document.KeepBackupOf(path, checked);
            })) {
            m_document.CancelSave();
            return 1;
        }
        m_document.TargetBackupDone();
    }
    const SaveResult result = m_document.SaveAs(path);
    if (result.status != SaveStatus::Saved) {
        wxMessageBox(PathInMessage(path, Parent()) + "\n\n" + SaveFailureText(result),
                     _("Cannot Save"), wxOK | wxICON_ERROR, Parent());
        return 1;
    }

    // From here on the new file is the one edited; its offsets are those of
    // the old one.
    const RomOffsets& offsets = m_document.Offsets();
    if (offsets.levelStart >= 0 && offsets.graphicsOffset >= 0 && offsets.paletteOffset >= 0)
        WriteRomOffsets(path, offsets);
    if (!plan.lostPictures)
        m_session.MarkSaved();
    RememberRecentFile(path);
    m_frame->ShowRomPath(path);
    m_frame->ShowDocumentState();
    return 0;
}
