// The commands that share a pack: Create Patch, Apply Patch and Export
// Picture of the File menu, and Test This Level of the Level menu. The
// patches and pictures are the tool's (pack/, tool/level_picture.h); the
// files go through the writing layer.

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/editor_app.h"
#include "app/export_path.h"
#include "level/level_order.h"
#include "pack/patch_formats.h"
#include "rom/file_replace.h"
#include "rom/messages.h"
#include "tool/level_picture.h"
#include "tool/png_writer.h"

namespace {

// Reads `path` whole into `bytes`, its identity into `identity`: false with
// the system's error, EFBIG for a file longer than any patch can reach.
bool ReadWhole(const wxString& path, std::vector<uint8_t>& bytes, FileIdentity& identity,
               int& error)
{
    RomHandle file;
    if (!ReadWholeFile(file, PathBytes(path), kIpsLargestInput, bytes, error))
        return false;
    identity = file.Identity();
    return true;
}

// Whether `path` names the file `identity` identifies.
bool IsFile(const wxString& path, const FileIdentity& identity)
{
    return IsSameFile(PathBytes(path), identity);
}

// Writes `bytes` to `path` as a file of `kind`: empty, or why not.
wxString WriteWhole(FileKind kind, const wxString& path, const std::vector<uint8_t>& bytes)
{
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    const ReplaceResult written = WriteFileOfKind(kind, PathBytes(path), contents);
    if (written.outcome == ReplaceOutcome::Written)
        return wxString();
    return FailureText(path + "\n\n" + _("The file could not be written."), written.error);
}

// `path` with `extension` (".png") appended when its file name has none.
wxString WithExtension(const wxString& path, const wxString& extension)
{
    return wxFileName(path).GetExt().empty() ? path + extension : path;
}

}  // namespace

void EditorApp::CreatePatch()
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return;
    EndStroke();
    const wxString title = _("Create Patch");
    // Levels that do not fit make no ROM to patch to; refused before any
    // question, as Save As refuses them.
    const SaveResult fit = {SaveStatus::TooLarge, CountLevelBits(), CapacityBits()};
    if (fit.bits > fit.maximum) {
        wxMessageBox(SaveFailureText(fit), title, wxOK | wxICON_ERROR, Parent());
        return;
    }

    // The unmodified ROM: the backup kept before the first save, when there
    // is one, is the likely one.
    const wxString romPath = RomPath();
    const wxString backup = m_document.BackupPath();
    const bool hasBackup = wxFileExists(backup);
    const wxString original = wxFileSelector(
        _("Select the unmodified ROM"), FolderOf(romPath),
        hasBackup ? wxFileName(backup).GetFullName() : wxString(), wxEmptyString,
        _("ROMs and backups (*.nes;*.bak)|*.nes;*.bak|All Files|*"),
        wxFD_OPEN | wxFD_FILE_MUST_EXIST, Parent());
    if (original.empty())
        return;
    std::vector<uint8_t> before;
    FileIdentity originalFile;
    int error = 0;
    if (!ReadWhole(original, before, originalFile, error)) {
        wxMessageBox(FailureText(original + "\n\n" + _("Unable to read the ROM."), error), title,
                     wxOK | wxICON_ERROR, Parent());
        return;
    }

    // BPS is proposed; a name ending in ".ips", or the IPS filter with a
    // name without an extension, gives IPS.
    wxFileDialog dialog(Parent(), _("Save the Patch"), FolderOf(romPath),
                        wxFileName(romPath).GetName() + ".bps",
                        _("BPS patches (*.bps)|*.bps|IPS patches (*.ips)|*.ips"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString patchPath = dialog.GetPath();
    const std::string patchName = PathBytes(patchPath);
    PatchFormat format = PatchFormat::Bps;
    if (HasIpsSuffix(patchName))
        format = PatchFormat::Ips;
    else if (!HasBpsSuffix(patchName)) {
        format = dialog.GetFilterIndex() == 1 ? PatchFormat::Ips : PatchFormat::Bps;
        patchPath = WithExtension(patchPath, format == PatchFormat::Ips ? ".ips" : ".bps");
    }
    if (IsFile(patchPath, originalFile) || IsFile(patchPath, m_document.Identity())) {
        wxMessageBox(patchPath + "\n\n" + _("It is one of the ROMs; nothing was written."), title,
                     wxOK | wxICON_ERROR, Parent());
        return;
    }

    // The ROM as a save would leave it now, planned as the emulator's copy
    // is (changes on disk and growth do not matter for bytes in memory).
    const SavePlan plan = m_document.PlanSave(fit.bits, SaveTarget::Copy, false, true);
    std::vector<uint8_t> after;
    const SaveResult built = plan.Refused() ? plan.result
                                            : m_document.SavedBytes(m_document.Levels(), after);
    if (built.status != SaveStatus::Saved) {
        wxMessageBox(FailureText(romPath + "\n\n" + _("Unable to read the ROM."), built.error),
                     title, wxOK | wxICON_ERROR, Parent());
        return;
    }
    std::vector<uint8_t> patch;
    std::string reason;
    if (!MakePatch(format, before, after, patch, reason)) {
        wxMessageBox(wxString::Format(_("Unable to make a patch: %s; nothing was written."),
                                      wxString::FromUTF8(reason)),
                     title, wxOK | wxICON_ERROR, Parent());
        return;
    }
    const wxString failure = WriteWhole(FileKind::Patch, patchPath, patch);
    if (!failure.empty()) {
        wxMessageBox(failure, title, wxOK | wxICON_ERROR, Parent());
        return;
    }
    m_frame->ShowToolMessage(wxString::Format(
        wxPLURAL("Patch %s written: %s byte.", "Patch %s written: %s bytes.", patch.size()),
        wxFileName(patchPath).GetFullName(), wxString::FromUTF8(GroupedNumber(patch.size()))));
}

void EditorApp::ApplyPatch()
{
    if (m_frame == nullptr)
        return;
    const wxString title = _("Apply Patch");
    const wxString folder = IsRomLoaded() ? FolderOf(RomPath())
                                          : StartFolder(Settings::FolderKind::Load);
    const wxString patchPath = wxFileSelector(_("Select a patch"), folder, wxEmptyString,
                                              wxEmptyString,
                                              _("Patches (*.bps;*.ips)|*.bps;*.ips|All Files|*"),
                                              wxFD_OPEN | wxFD_FILE_MUST_EXIST, Parent());
    if (patchPath.empty())
        return;
    std::vector<uint8_t> patch;
    FileIdentity patchFile;
    int error = 0;
    if (!ReadWhole(patchPath, patch, patchFile, error)) {
        wxMessageBox(FailureText(patchPath + "\n\n" + _("Unable to read the patch."), error), title,
                     wxOK | wxICON_ERROR, Parent());
        return;
    }
    const wxString cleanPath = wxFileSelector(
        _("Select the clean ROM to patch"), FolderOf(patchPath), wxEmptyString, wxEmptyString,
        wxGetTranslation(kRomWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST, Parent());
    if (cleanPath.empty())
        return;
    std::vector<uint8_t> clean;
    FileIdentity cleanFile;
    if (!ReadWhole(cleanPath, clean, cleanFile, error)) {
        wxMessageBox(FailureText(cleanPath + "\n\n" + _("Unable to read the ROM."), error), title,
                     wxOK | wxICON_ERROR, Parent());
        return;
    }

    // Applied in memory before a name is asked for: a patch for another
    // file is told at once, and nothing is written.
    std::vector<uint8_t> patched;
    BpsFailure failure;
    if (!ApplyEitherPatch(clean, patch, patched, failure)) {
        const wxString text = failure.kind == BpsRefusal::OtherOriginal
            ? wxString::Format(_("This patch is for another file: it expects CRC-32 %08X and %s "
                                 "bytes, %s has %08X and %s bytes."),
                               failure.expectedCrc,
                               wxString::FromUTF8(GroupedNumber(failure.expectedSize)),
                               wxFileName(cleanPath).GetFullName(), failure.actualCrc,
                               wxString::FromUTF8(GroupedNumber(failure.actualSize)))
            : wxString::Format(_("The patch is refused, nothing was written: %s."),
                               wxString::FromUTF8(failure.reason));
        wxMessageBox(text, title, wxOK | wxICON_ERROR, Parent());
        return;
    }

    const wxString outPath = wxFileSelector(
        _("Save the Patched ROM As"), FolderOf(cleanPath), wxFileName(patchPath).GetName() + ".nes",
        "nes", wxGetTranslation(kRomWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, Parent());
    if (outPath.empty())
        return;
    // A new file: never the patch, the clean ROM or the ROM being edited.
    if (IsFile(outPath, patchFile) || IsFile(outPath, cleanFile)
        || (IsRomLoaded() && IsFile(outPath, m_document.Identity()))) {
        wxMessageBox(outPath + "\n\n"
                         + _("It is the patch, the clean ROM or the ROM being edited; nothing "
                             "was written."),
                     title, wxOK | wxICON_ERROR, Parent());
        return;
    }
    const wxString written = WriteWhole(FileKind::NewRom, outPath, patched);
    if (!written.empty()) {
        wxMessageBox(written, title, wxOK | wxICON_ERROR, Parent());
        return;
    }
    // Opened as a load opens a file: the save question, then the offsets.
    LoadRomFile(outPath);
}

void EditorApp::ExportPicture()
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return;
    EndStroke();
    const wxString title = _("Export Picture");
    const int level = m_frame->ShownLevel();
    wxArrayString choices;
    choices.Add(wxString::Format(_("Level %d, 16 pixels a cell"), level + 1));
    choices.Add(wxString::Format(_("Level %d, 32 pixels a cell"), level + 1));
    choices.Add(_("All 50 levels, 16 pixels a cell"));
    choices.Add(_("All 50 levels, 32 pixels a cell"));
    wxSingleChoiceDialog choice(Parent(), _("Export as a PNG picture:"), title, choices);
    if (choice.ShowModal() != wxID_OK)
        return;
    const bool wholePack = choice.GetSelection() >= 2;
    const int scale = choice.GetSelection() % 2 + 1;

    const wxString folder = StartFolder(Settings::FolderKind::Export);
    const wxString name = wholePack ? wxString("levels.png")
                                    : wxString::Format("level%02d.png", level + 1);
    wxString path = wxFileSelector(title, folder.empty() ? FolderOf(RomPath()) : folder, name,
                                   "png", _("PNG pictures (*.png)|*.png"),
                                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT, Parent());
    if (path.empty())
        return;
    path = WithExtension(path, ".png");
    RememberFolder(Settings::FolderKind::Export, path);

    const RomGraphics& graphics = m_document.Graphics();
    const RgbImage image = wholePack
        ? DrawOverviewPicture(Levels(), graphics.pattern, graphics.palette, scale)
        : DrawLevelPicture(Levels(), level, graphics.pattern, graphics.palette, scale);
    const std::vector<uint8_t> png = EncodePng(image);
    const wxString failure = png.empty() ? _("Not enough memory to compress the picture.")
                                         : WriteWhole(FileKind::Picture, path, png);
    if (!failure.empty()) {
        wxMessageBox(failure, title, wxOK | wxICON_ERROR, Parent());
        return;
    }
    m_frame->ShowToolMessage(
        wxString::Format(_("Picture %s written."), wxFileName(path).GetFullName()));
}

void EditorApp::TestThisLevel()
{
    if (!IsRomLoaded() || m_frame == nullptr)
        return;
    EndStroke();
    // A reordering keeps every level's bits, so the copy fits whenever the
    // levels do.
    LevelSet reordered = Levels();
    ::MoveLevel(reordered, m_frame->ShownLevel(), 0);
    TestInEmulator(&reordered);
}
