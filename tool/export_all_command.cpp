// export-all ROM DIR: the 50 levels as level01.pitmaze ... level50.pitmaze.

#include <sys/stat.h>

#include <cerrno>

#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/output_target.h"
#include "tool/pack_commands.h"

int RunExportAll(ToolSession& session, const std::string& folder)
{
    if (const int status = session.LoadRom())
        return status;
    const bool force = session.Request().force;
    // The folder itself is made when missing, not its parents.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return session.Fail(folder, "Unable to make the folder.\n"
                                        + wxString::FromUTF8(FileErrorText(errno)));
    // Every file is checked before the first is written.
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        std::string refusal;
        if (!MayWriteOutput(path, OutputKind::LevelFile, &session.Rom(), force, refusal))
            return session.Fail(path, wxString::FromUTF8(refusal));
    }
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        const ReplaceResult written = WriteLevelFile(path, session.Levels().levels[index]);
        if (written.outcome != ReplaceOutcome::Written)
            return session.Fail(path, ExportFailureText(written));
    }
    return 0;
}
