// export-all ROM DIR: the 50 levels as level01.pitmaze ... level50.pitmaze.

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "rom/level_file.h"
#include "rom/messages.h"
#include "tool/pack_commands.h"

int RunExportAll(ToolSession& session, const std::string& folder)
{
    if (!session.LoadRom())
        return 1;
    // The folder itself is made when missing, not its parents.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return session.Fail(folder, std::string("Unable to make the folder.\n")
                                        + std::strerror(errno));
    for (int index = 0; index < kLevelCount; ++index) {
        const std::string path = InFolder(folder, LevelSetFileName(index));
        if (!WriteLevelFile(ToolSession::ToolkitPath(path), session.Levels().levels[index]))
            return session.Fail(path, kExportLevelFailedText);
    }
    return 0;
}
