// The document commands of the File and Level menus. They do the talking
// (file selector, dialogs, message boxes); the file work is in rom/.

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/editor_app.h"
#include "level/level_codec.h"
#include "rom/file_replace.h"
#include "app/export_path.h"
#include "rom/level_file.h"
#include "rom/rom_copy.h"
#include "rom/rom_file.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "ui/file_offsets_dialog.h"
#include "ui/main_frame.h"

namespace {

const char kRomWildcard[] = "NES ROMs (*.nes)|*.nes|All Files|*";

}  // namespace

void EditorApp::LoadRom()
{
    const wxString path = wxFileSelector("Select a ROM to open",
                                         StartFolder(Settings::FolderKind::Load), wxEmptyString,
                                         wxEmptyString, kRomWildcard, wxFD_FILE_MUST_EXIST,
                                         m_frame);
    if (path.empty())
        return;
    RememberFolder(Settings::FolderKind::Load, path);
    LoadRomFile(path);
}

void EditorApp::LoadRomFile(const wxString& path)
{
    // A load asked for from the command line or by a drop runs later, and
    // the window may have gone since.
    if (m_frame == nullptr || ConfirmSaveChanges() != 0)
        return;

    // The ROM stays open, read-only, while its offsets are confirmed. Only
    // a regular file is opened: a pipe would block here for good.
    RomHandle file;
    int error = 0;
    if (!file.Open(PathBytes(path), error)) {
        const LoadResult failed = {LoadStatus::CannotOpen, RomOffsetField::LevelStart, 0, 0, error};
        wxMessageBox(path + "\n\n" + LoadFailureText(failed, RomOffsets()), "Error",
                     wxOK | wxICON_ERROR, m_frame);
        return;
    }
    RomOffsets offsets;
    if (!AskRomOffsets(path, file.Length(), offsets))
        return;
    ReadRom(path, file, offsets);
}

bool EditorApp::AskRomOffsets(const wxString& path, int64_t fileSize, RomOffsets& offsets)
{
    FileOffsetsDialog dialog(m_frame, wxID_ANY, "File Offsets");
    ReadRomOffsets(path, dialog.m_offsets);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    offsets = dialog.m_offsets;
    // Remembered before a byte is read, so that offsets that turn out wrong
    // are offered again for correction next time; but not offsets that the
    // load refuses as negative, which the dialog would offer back as
    // FFFFFFF0 and then read as 7FFFFFFF.
    const bool negative = offsets.levelStart < 0 || offsets.graphicsOffset < 0
        || offsets.paletteOffset < 0;
    if (negative)
        return true;  // ReadRomImage refuses them with its own message
    WriteRomOffsets(path, offsets);

    // A file too short for the offsets reads as zeros there; that is what
    // wrong offsets, or a file that is no ROM, look like.
    return RomHoldsRegions(offsets, fileSize)
        || wxMessageBox(RegionsBeyondFileText(offsets, fileSize) + "\nLoad it anyway?", "Warning",
                        wxOK | wxCANCEL | wxICON_WARNING, m_frame)
        == wxOK;
}

void EditorApp::ReadRom(const wxString& path, const RomHandle& file, const RomOffsets& offsets)
{
    RomGraphics graphics;
    LevelSet levels;
    const LoadResult result = ReadRomImage(file, offsets, graphics, levels);
    if (result.status != LoadStatus::Loaded) {
        // Nothing was decoded into the document: it stays as it was.
        const bool fileError = result.status == LoadStatus::CannotOpen
            || result.status == LoadStatus::ReadFailed;
        wxMessageBox((fileError ? path + "\n\n" : wxString()) + LoadFailureText(result, offsets),
                     "Error", wxOK | wxICON_ERROR, m_frame);
        return;
    }

    InstallDocument(path, file.Identity(), levels, result.levelStart, result.levelByteCount,
                    graphics.pattern, graphics.palette);
    m_romOffsets = offsets;
    RememberRecentFile(path);
}

void EditorApp::ReloadRom()
{
    if (m_romLoaded == 0)
        return;
    RomHandle file;
    int error = 0;
    if (!file.Open(PathBytes(m_romPath), error)) {
        const LoadResult failed = {LoadStatus::CannotOpen, RomOffsetField::LevelStart, 0, 0, error};
        wxMessageBox(m_romPath + "\n\n" + LoadFailureText(failed, m_romOffsets), "Error",
                     wxOK | wxICON_ERROR, m_frame);
        return;
    }
    const int shown = m_frame != nullptr ? m_frame->m_currentLevel : 0;
    const int kind = m_frame != nullptr ? m_frame->m_currentKind : 0;
    const RomOffsets offsets = m_romOffsets;
    ReadRom(m_romPath, file, offsets);
    // The same file, seen again: the place in it stays.
    if (m_frame != nullptr) {
        m_frame->SelectKind(kind);
        m_frame->GoToLevel(shown, true);
    }
}

bool EditorApp::RomChangedOnDisk() const
{
    if (m_romLoaded == 0)
        return false;
    FileIdentity now;
    int error = 0;
    return IdentifyFile(PathBytes(m_romPath), now, error) && now != m_romIdentity;
}

bool EditorApp::NewChangeOnDisk()
{
    if (m_romLoaded == 0 || m_modified != 0)
        return false;
    FileIdentity now;
    int error = 0;
    if (!IdentifyFile(PathBytes(m_romPath), now, error) || now == m_romIdentity
        || now == m_offeredChange)
        return false;
    m_offeredChange = now;
    return true;
}

int EditorApp::SaveRom()
{
    if (m_romLoaded == 0)
        return 0;
    EndStroke();  // a stroke still held is saved as one step

    SaveResult result = {SaveStatus::Saved, CountStreamBits(), LevelCapacityBits(m_levelByteCount),
                         0};
    if (result.bits > result.maximum) {
        // Refused before the file is touched; the changes stay unsaved.
        result.status = SaveStatus::TooLarge;
        wxMessageBox(SaveFailureText(result), "Cannot Save", wxOK | wxICON_ERROR, m_frame);
        return 1;
    }

    // The ROM is opened anew: another program may have replaced or changed
    // it since the load, and then the levels would go into another file.
    // It stays locked for the save until it is closed.
    RomHandle rom;
    if (!rom.OpenForSave(PathBytes(m_romPath), result.error)) {
        result.status = SaveStatus::CannotOpen;
        wxMessageBox(SaveFailureText(result), "Cannot Save", wxOK | wxICON_ERROR, m_frame);
        return 1;
    }
    if (rom.Identity() != m_romIdentity) {
        rom.Close();  // a reload must not wait for this save's lock
        if (!ConfirmSaveOverChangedRom())
            return 1;
        if (!rom.OpenForSave(PathBytes(m_romPath), result.error)) {
            result.status = SaveStatus::CannotOpen;
            wxMessageBox(SaveFailureText(result), "Cannot Save", wxOK | wxICON_ERROR, m_frame);
            return 1;
        }
    }
    if (!ConfirmGrowth(rom.Length(), result.bits))
        return 1;
    if (!KeepBackup(rom))
        return 1;

    result = SaveRomLevels(rom, m_levelStart, m_levelByteCount, m_levels);
    rom.Close();
    if (result.status == SaveStatus::Saved || result.status == SaveStatus::CloseFailed) {
        // The file is now the one just written (a new inode after the
        // rename): the next save compares against it.
        m_romIdentity = result.written;
    }
    if (result.status != SaveStatus::Saved) {
        // The user is told what became of the ROM, and the changes stay
        // marked as unsaved.
        wxMessageBox(SaveFailureText(result), "Cannot Save", wxOK | wxICON_ERROR, m_frame);
        return 1;
    }
    m_backupKept = true;  // the next save's old bytes are this save's
    m_history.MarkSaved();
    m_savedLevels = m_levels;
    UpdateModified();
    if (m_frame != nullptr)
        m_frame->ShowDocumentState();
    NotifyLevelsChanged(LevelMask().set());  // no level differs from the file now
    return 0;
}

bool EditorApp::ConfirmSaveOverChangedRom()
{
    wxMessageDialog question(m_frame,
                             "The ROM has changed on disk since it was loaded.\n"
                             "Reload it (the changes made here are lost), or save anyway?",
                             "ROM Changed on Disk",
                             wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetYesNoCancelLabels("Reload", "Save Anyway", "Cancel");
    const int answer = question.ShowModal();
    if (answer == wxID_NO)
        return true;
    if (answer == wxID_YES
        && wxMessageBox("Reload the ROM from disk?\nThe changes made since the last save will "
                        "be lost.",
                        "Reload", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, m_frame)
               == wxYES)
        ReloadRom();
    return false;
}

bool EditorApp::KeepBackup(const RomHandle& rom)
{
    if (m_backupKept || !AppSettings().BackupEnabled())
        return true;
    const wxString backup = m_romPath + ".bak";
    const ReplaceResult written = CopyRomFile(rom, FileKind::Backup, PathBytes(backup));
    if (written.outcome == ReplaceOutcome::Written) {
        m_backupKept = true;
        return true;
    }
    const wxString question =
        FailureText("The backup " + backup + " could not be written.", written.error)
        + "\nSave without a backup?";
    if (wxMessageBox(question, "Backup", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, m_frame)
        != wxYES)
        return false;
    m_backupKept = true;
    return true;
}

int EditorApp::SaveRomAs()
{
    if (m_romLoaded == 0 || m_frame == nullptr)
        return 0;
    EndStroke();

    SaveResult result = {SaveStatus::Saved, CountStreamBits(), LevelCapacityBits(m_levelByteCount),
                         0};
    if (result.bits > result.maximum) {
        result.status = SaveStatus::TooLarge;
        wxMessageBox(SaveFailureText(result), "Cannot Save", wxOK | wxICON_ERROR, m_frame);
        return 1;
    }
    const wxString folder = StartFolder(Settings::FolderKind::SaveAs);
    const wxString path = wxFileSelector(
        "Save ROM As", folder.empty() ? FolderOf(m_romPath) : folder,
        wxFileName(m_romPath).GetFullName(), wxEmptyString, kRomWildcard,
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, m_frame);
    if (path.empty())
        return 1;
    RememberFolder(Settings::FolderKind::SaveAs, path);

    // The same file under its own name (or another of its names) is a plain
    // save, with its checks and its backup.
    FileIdentity chosen;
    int error = 0;
    if (IdentifyFile(PathBytes(path), chosen, error) && chosen.SameFile(m_romIdentity))
        return SaveRom();

    RomHandle rom;
    if (!rom.Open(PathBytes(m_romPath), result.error)) {
        result.status = SaveStatus::WriteFailed;
        wxMessageBox(FailureText("Unable to read the ROM " + m_romPath + ".", result.error),
                     "Cannot Save", wxOK | wxICON_ERROR, m_frame);
        return 1;
    }
    // Its bytes outside the levels are copied as they are now.
    if (rom.Identity() != m_romIdentity) {
        rom.Close();
        if (!ConfirmSaveOverChangedRom() || !rom.Open(PathBytes(m_romPath), result.error))
            return 1;
    }
    if (!ConfirmGrowth(rom.Length(), result.bits))
        return 1;
    result = SaveRomLevelsAs(rom, FileKind::SaveAsTarget, PathBytes(path), m_levelStart,
                             m_levelByteCount, m_levels);
    rom.Close();
    if (result.status != SaveStatus::Saved) {
        wxMessageBox(path + "\n\n" + SaveFailureText(result), "Cannot Save",
                     wxOK | wxICON_ERROR, m_frame);
        return 1;
    }

    // From here on the new file is the one edited; its offsets are those of
    // the old one.
    m_romPath = path;
    m_romIdentity = result.written;
    m_backupKept = true;  // the old file itself is the copy of before
    if (m_romOffsets.levelStart >= 0 && m_romOffsets.graphicsOffset >= 0
        && m_romOffsets.paletteOffset >= 0)
        WriteRomOffsets(path, m_romOffsets);
    m_history.MarkSaved();
    UpdateModified();
    RememberRecentFile(path);
    m_frame->ShowRomPath(path);
    m_frame->ShowDocumentState();
    return 0;
}

bool EditorApp::ConfirmGrowth(int64_t fileSize, int64_t streamBits)
{
    // A load past the end of the file was confirmed once; the save that
    // would lengthen the file (a picture taken for a ROM, wrong offsets) is
    // confirmed again, with what it would do.
    const int64_t streamEnd = int64_t{m_levelStart} + (streamBits + 7) / 8;
    if (streamEnd <= fileSize)
        return true;
    const wxString question = wxString::Format(
        "The levels would be written past the end of the file.\n"
        "Save anyway? The file will grow from %lld to %lld bytes.",
        static_cast<long long>(fileSize), static_cast<long long>(streamEnd));
    return wxMessageBox(question, "Warning", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, m_frame)
        == wxYES;
}

int EditorApp::CountStreamBits()
{
    return ::CountStreamBits(m_levels);
}

void EditorApp::ShowBitCount()
{
    if (m_romLoaded == 0)
        return;
    const int bits = CountStreamBits();
    wxMessageBox(BitCountText(bits, LevelCapacityBits(m_levelByteCount)),
                 "Bit Calculation", wxOK | wxICON_INFORMATION, m_frame);
}

void EditorApp::ExportLevel()
{
    if (m_romLoaded == 0 || m_frame == nullptr)
        return;
    // A save-style selector: an open-style one cannot name a new file on
    // every platform. It suggests "levelNN.pitmaze" where the last export
    // went (at first beside the ROM).
    const wxString folder = StartFolder(Settings::FolderKind::Export);
    const wxString path = AskExportPath(m_frame, m_frame->m_currentLevel,
                                        folder.empty() ? FolderOf(m_romPath) : folder);
    if (path.empty())
        return;
    const ReplaceResult written =
        WriteLevelFile(PathBytes(path), m_levels.levels[m_frame->m_currentLevel]);
    if (written.outcome != ReplaceOutcome::Written)
        wxMessageBox(ExportFailureText(written), "Error", wxOK | wxICON_ERROR, m_frame);
    else
        RememberFolder(Settings::FolderKind::Export, path);
}

bool EditorApp::ConfirmLevelFileSize(const wxString& path)
{
    // Anything else (an empty file, a ROM, a patch) would still read as
    // some level; the user decides. A file that cannot be examined goes on
    // to the read, which says why it fails.
    FileIdentity file;
    int error = 0;
    if (!wxFileExists(path) || !IdentifyFile(PathBytes(path), file, error)
        || file.size == kLevelFileBytes)
        return true;
    const wxString question =
        WrongLevelSizeText(wxFileName(path).GetFullName(), file.size) + "\nImport it anyway?";
    return wxMessageBox(question, "Import Level", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING,
                        m_frame)
        == wxYES;
}

void EditorApp::ImportLevel()
{
    if (m_romLoaded == 0 || m_frame == nullptr)
        return;
    const wxString path = wxFileSelector("Select a Level to import",
                                         StartFolder(Settings::FolderKind::Import), wxEmptyString,
                                         wxEmptyString, kLevelFileWildcard,
                                         wxFD_FILE_MUST_EXIST, m_frame);
    if (path.empty())
        return;
    RememberFolder(Settings::FolderKind::Import, path);
    if (!ConfirmLevelFileSize(path))
        return;
    LevelRecord level;
    int error = 0;
    if (!ReadLevelFile(PathBytes(path), level, error)) {
        wxMessageBox(ImportFailureText(error), "Error", wxOK | wxICON_ERROR, m_frame);
        return;
    }
    // One step of the history, even when the file holds the same level.
    ReplaceLevel(m_frame->m_currentLevel, level);
}
