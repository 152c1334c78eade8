// export-all ROM DIR: the 50 levels as level01.pitmaze ... level50.pitmaze.

#include <cerrno>
#include <vector>

#include <wx/intl.h>

#include "rom/file_names.h"
#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/pack_commands.h"

namespace {

// The files of `indexes` (ascending) by name, runs of three or more
// written "level03.pitmaze to level09.pitmaze".
std::string FileList(const std::vector<int>& indexes)
{
    std::string list;
    size_t i = 0;
    while (i < indexes.size()) {
        size_t last = i;
        while (last + 1 < indexes.size() && indexes[last + 1] == indexes[last] + 1)
            ++last;
        list += (list.empty() ? "" : ", ") + LevelSetFileName(indexes[i]);
        if (last >= i + 2)
            // TRANSLATORS: a run of files, "level03.pitmaze to level09.pitmaze".
            list = std::string(wxString::Format(_("%s to %s"), wxString::FromUTF8(list),
                                                LevelSetFileName(indexes[last]))
                                   .utf8_str());
        else if (last == i + 1)
            list += ", " + LevelSetFileName(indexes[last]);
        i = last + 1;
    }
    return list;
}

// What a failure part-way leaves in the folder besides the file that
// failed (whose own message tells its state): the files already written,
// those that replaced a file of the same name and those that are new.
wxString AlreadyWrittenText(const std::vector<int>& replaced, const std::vector<int>& created)
{
    if (replaced.empty() && created.empty())
        return "\n" + _("No file in the folder was changed.");
    wxString text;
    if (!replaced.empty())
        text += "\n"
            + wxString::Format(_("Already replaced with the ROM's levels: %s."),
                               wxString::FromUTF8(FileList(replaced)));
    if (!created.empty())
        text += "\n"
            + wxString::Format(_("Already created: %s."), wxString::FromUTF8(FileList(created)));
    return text;
}

}  // namespace

int RunExportAll(ToolSession& session, const std::string& folder)
{
    if (const int status = session.LoadRom())
        return status;
    const bool force = session.Request().force;
    // The folder itself is made when missing, not its parents.
    const int made = MakeFolder(folder);
    if (made != 0 && made != EEXIST)
        return session.Fail(folder, FailureText(_("Unable to make the folder."), made));
    // Every file is checked before the first is written.
    std::vector<bool> existed(kLevelCount, false);
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        std::string refusal;
        if (!MayWriteOutput(path, OutputKind::LevelFile, &session.Rom(), force, refusal))
            return session.Fail(path, wxString::FromUTF8(refusal));
        existed[index] = LookUpName(path) == 0;
    }
    std::vector<int> replaced;
    std::vector<int> created;
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        const ReplaceResult written = WriteLevelFile(path, session.Levels().levels[index]);
        if (written.outcome != ReplaceOutcome::Written)
            return session.Fail(path, ExportFailureText(written)
                                          + AlreadyWrittenText(replaced, created));
        (existed[index] ? replaced : created).push_back(index);
    }
    return 0;
}
