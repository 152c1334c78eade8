// The document commands of the File and Level menus. They do the talking
// (file selector, dialogs, message boxes); the file work is in rom/.

#include <wx/filedlg.h>
#include <wx/file.h>
#include <wx/msgdlg.h>

#include "app/editor_app.h"
#include "app/export_path.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "rom/offsets_config.h"
#include "rom/rom_image.h"
#include "ui/file_offsets_dialog.h"
#include "ui/main_frame.h"

namespace {

const char kRomWildcard[] = "NES ROMs (*.nes)|*.nes|All Files|*";
const char kLevelWildcard[] = "Exported Levels (*.pitmaze)|*.pitmaze|All Files|*";

}  // namespace

void EditorApp::LoadRom()
{
    const wxString path = wxFileSelector("Select a ROM to open", wxEmptyString, wxEmptyString,
                                         wxEmptyString, kRomWildcard, wxFD_FILE_MUST_EXIST,
                                         m_frame);
    if (path.empty())
        return;
    LoadRomFile(path);
}

void EditorApp::LoadRomFile(const wxString& path)
{
    if (ConfirmSaveChanges() != 0)
        return;

    // The ROM stays open, read-only, while its offsets are confirmed. A file
    // that cannot be opened is reported by the toolkit's log.
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return;

    FileOffsetsDialog dialog(m_frame, wxID_ANY, "File Offsets");
    ReadRomOffsets(path, dialog.m_offsets);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const RomOffsets offsets = dialog.m_offsets;
    // Remembered before a byte is read, so that offsets that turn out wrong
    // are offered again for correction next time.
    WriteRomOffsets(path, offsets);

    RomGraphics graphics;
    const LoadResult result = ReadRomImage(file, offsets, graphics, m_levels);
    file.Close();
    switch (result.status) {
    case LoadStatus::Loaded:
        break;
    case LoadStatus::CannotOpen:
        // Not reached with a file that is already open; the toolkit's log
        // would have said why in any case.
        return;
    case LoadStatus::NegativeOffset:
    case LoadStatus::EmptyRange:
    case LoadStatus::OutOfMemory:
        // Nothing was read or decoded: the document stays as it was.
        wxMessageBox(LoadFailureText(result, offsets), "Error", wxOK | wxICON_ERROR, m_frame);
        return;
    }

    m_tileGraphics.Build(graphics.pattern, graphics.palette);
    m_levelByteCount = result.levelByteCount;
    m_levelStart = result.levelStart;
    m_romLoaded = 1;
    StartHistory();
    m_romPath = path;
    m_frame->OnRomLoaded(path);
}

int EditorApp::SaveRom()
{
    if (m_romLoaded == 0)
        return 0;
    EndStroke();  // a stroke still held is saved as one step

    const SaveResult result = SaveRomLevels(m_romPath, m_levelStart, m_levelByteCount, m_levels);
    if (result.status != SaveStatus::Saved) {
        // Refused, not opened, or a failed write: the user is told, and the
        // changes stay marked as unsaved.
        wxMessageBox(SaveFailureText(result), "Cannot Save", wxOK | wxICON_ERROR, m_frame);
        return 1;
    }
    m_history.MarkSaved();
    m_modified = 0;
    m_frame->ShowDocumentState();
    return 0;
}

int EditorApp::CountLevelBits()
{
    return ::CountLevelBits(m_levels);
}

void EditorApp::ShowBitCount()
{
    if (m_romLoaded == 0)
        return;
    const int bits = CountLevelBits();
    wxMessageBox(BitCountText(bits, LevelCapacityBits(m_levelByteCount)),
                 "Bit Calculation", wxOK | wxICON_INFORMATION, m_frame);
}

void EditorApp::ExportLevel()
{
    if (m_romLoaded == 0)
        return;
    // A save-style selector: an open-style one cannot name a new file on
    // every platform. It suggests "levelNN.pitmaze" where the last export
    // went (at first beside the ROM).
    const wxString path = AskExportPath(m_frame, m_frame->m_currentLevel,
                                        m_lastExportFolder.empty() ? FolderOf(m_romPath)
                                                                   : m_lastExportFolder);
    if (path.empty())
        return;
    if (!WriteLevelFile(path, m_levels.levels[m_frame->m_currentLevel]))
        wxMessageBox(kExportLevelFailedText, "Error", wxOK | wxICON_ERROR, m_frame);
    else
        m_lastExportFolder = FolderOf(path);
}

void EditorApp::ImportLevel()
{
    if (m_romLoaded == 0)
        return;
    const wxString path = wxFileSelector("Select a Level to import", wxEmptyString,
                                         wxEmptyString, wxEmptyString, kLevelWildcard,
                                         wxFD_FILE_MUST_EXIST, m_frame);
    if (path.empty())
        return;
    LevelRecord level;
    if (!ReadLevelFile(path, level)) {
        wxMessageBox(kImportLevelFailedText, "Error", wxOK | wxICON_ERROR, m_frame);
        return;
    }
    // One step of the history, even when the file holds the same level.
    EndStroke();
    const int current = m_frame->m_currentLevel;
    m_history.Record(EditKind::Import, current, m_levels.levels[current]);
    m_levels.levels[current] = level;
    m_modified = 1;
    UpdateBitCount();
    m_frame->RefreshLevel();
    m_frame->ShowDocumentState();
}
