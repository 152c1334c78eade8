// The document commands of the File and Level menus. They do the talking
// (file selector, dialogs, message boxes); the file work is in rom/.

#include <wx/intl.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/editor_app.h"
#include "app/message_path.h"
#include "level/level_codec.h"
#include "app/export_path.h"
#include "rom/level_file.h"
#include "rom/rom_file.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"

namespace {

// A file too short for the offsets reads as zeros there; that is what
// wrong offsets, or a file that is no ROM, look like. A load and a reload
// ask the same question: true to read it anyway.
bool ConfirmRegionsInFile(wxWindow* parent, const RomOffsets& offsets, int64_t fileSize)
{
    return RomHoldsRegions(offsets, fileSize)
        || wxMessageBox(RegionsBeyondFileText(offsets, fileSize) + "\n" + _("Load it anyway?"), _("Warning"),
                        wxOK | wxCANCEL | wxICON_WARNING, parent)
        == wxOK;
}

}  // namespace

void EditorApp::LoadRom()
{
    const wxString path = wxFileSelector(_("Select a ROM to open"),
                                         StartFolder(Settings::FolderKind::Load), wxEmptyString,
                                         wxEmptyString, wxGetTranslation(kRomWildcard), wxFD_FILE_MUST_EXIST, Parent());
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
    int error = 0;
    if (!m_document.OpenFile(PathBytes(path), false, error)) {
        const LoadResult failed = {LoadStatus::CannotOpen, RomOffsetField::LevelStart, 0, 0, error};
        ShowLoadFailure(path, failed, RomOffsets());
        return;
    }
    RomOffsets offsets;
    if (!AskRomOffsets(path, m_document.File().Length(), offsets)) {
        m_document.CloseFile();
        return;
    }
    ReadRom(path, offsets);
}

bool EditorApp::AskRomOffsets(const wxString& path, int64_t fileSize, RomOffsets& offsets)
{
    ReadRomOffsets(path, offsets);
    if (!m_frame->AskFileOffsets(offsets))
        return false;
    // Remembered before a byte is read, so that offsets that turn out wrong
    // are offered again for correction next time; but not offsets that the
    // load refuses as negative, which the dialog would offer back as
    // FFFFFFF0 and then read as 7FFFFFFF.
    const bool negative = offsets.levelStart < 0 || offsets.graphicsOffset < 0
        || offsets.paletteOffset < 0;
    if (negative)
        return true;  // ReadRomImage refuses them with its own message
    WriteRomOffsets(path, offsets);
    return ConfirmRegionsInFile(Parent(), offsets, fileSize);
}

void EditorApp::ShowLoadFailure(const wxString& path, const LoadResult& result,
                                const RomOffsets& offsets)
{
    // Nothing was decoded into the document: it stays as it was.
    const bool fileError =
        result.status == LoadStatus::CannotOpen || result.status == LoadStatus::ReadFailed;
    wxMessageBox((fileError ? PathInMessage(path, Parent()) + "\n\n" : wxString())
                     + LoadFailureText(result, offsets),
                 _("Error"), wxOK | wxICON_ERROR, Parent());
}

void EditorApp::ReadRom(const wxString& path, const RomOffsets& offsets)
{
    const LoadResult result = m_document.ReadOpenFile(path, offsets);
    m_document.CloseFile();
    if (result.status != LoadStatus::Loaded) {
        ShowLoadFailure(path, result, offsets);
        return;
    }
    DocumentInstalled();
    RememberRecentFile(path);
}

void EditorApp::ReloadRom()
{
    if (!IsRomLoaded())
        return;
    const int shown = m_frame != nullptr ? m_frame->ShownLevel() : 0;
    const int kind = m_frame != nullptr ? m_frame->ShownKind() : 0;
    const wxString path = m_document.Path();
    const RomOffsets offsets = m_document.Offsets();
    // The file may have been emptied or cut short since: the document in
    // memory may be the last good copy, and is kept unless the user takes
    // the file as a load would.
    int error = 0;
    if (!m_document.OpenForReload(error)) {
        ShowLoadFailure(path, {LoadStatus::CannotOpen, RomOffsetField::LevelStart, 0, 0, error},
                        offsets);
        return;
    }
    if (!ConfirmRegionsInFile(Parent(), offsets, m_document.File().Length())) {
        m_document.CloseFile();
        return;
    }
    const LoadResult result = m_document.ReadReloaded();
    if (result.status != LoadStatus::Loaded) {
        ShowLoadFailure(path, result, offsets);
        return;
    }
    DocumentInstalled();
    RememberRecentFile(path);
    // The same file, seen again: the place in it stays.
    if (m_frame != nullptr) {
        m_frame->SelectKind(kind);
        m_frame->GoToLevel(shown, true);
    }
}

bool EditorApp::RomChangedOnDisk() const
{
    return m_document.ChangedOnDisk();
}

bool EditorApp::NewChangeOnDisk()
{
    return !IsModified() && m_document.NewChangeOnDisk();
}

int EditorApp::CountLevelBits()
{
    // The session counts the levels after every change.
    return m_session.StreamBits();
}

void EditorApp::ShowBitCount()
{
    if (!IsRomLoaded())
        return;
    const int bits = CountLevelBits();
    wxMessageBox(BitCountText(bits, CapacityBits()),
                 _("Bit Calculation"), wxOK | wxICON_INFORMATION, Parent());
}

void EditorApp::ExportLevel()
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return;
    // A save-style selector: an open-style one cannot name a new file on
    // every platform. It suggests "levelNN.pitmaze" where the last export
    // went (at first beside the ROM).
    const wxString folder = StartFolder(Settings::FolderKind::Export);
    const wxString path = AskExportPath(Parent(), m_frame->ShownLevel(),
                                        folder.empty() ? FolderOf(RomPath()) : folder);
    if (path.empty())
        return;
    const ReplaceResult written =
        WriteLevelFile(PathBytes(path), Levels().levels[m_frame->ShownLevel()]);
    if (written.outcome != ReplaceOutcome::Written)
        wxMessageBox(ExportFailureText(written), _("Error"), wxOK | wxICON_ERROR, Parent());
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
    const wxString question = WrongLevelSizeText(
                                  PathInMessage(wxFileName(path).GetFullName(), Parent()),
                                  file.size)
        + "\n" + _("Import it anyway?");
    return wxMessageBox(question, _("Import Level"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, Parent())
        == wxYES;
}

void EditorApp::ImportLevel()
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return;
    const wxString path = wxFileSelector(_("Select a Level to import"),
                                         StartFolder(Settings::FolderKind::Import), wxEmptyString,
                                         wxEmptyString, wxGetTranslation(kLevelFileWildcard),
                                         wxFD_FILE_MUST_EXIST, Parent());
    if (path.empty())
        return;
    RememberFolder(Settings::FolderKind::Import, path);
    if (!ConfirmLevelFileSize(path))
        return;
    LevelRecord level;
    int error = 0;
    if (!ReadLevelFile(PathBytes(path), level, error)) {
        wxMessageBox(ImportFailureText(error), _("Error"), wxOK | wxICON_ERROR, Parent());
        return;
    }
    // One step of the history, even when the file holds the same level.
    ReplaceLevel(m_frame->ShownLevel(), level);
}
