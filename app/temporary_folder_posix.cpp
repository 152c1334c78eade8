#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "app/temporary_folder.h"

namespace {

// The first line of a file of /proc, or empty.
std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

namespace temporary_folder {

bool IsPrivateFolder(const std::string& path, bool exactMode)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return !exactMode || (info.st_mode & 07777) == S_IRWXU;
}

long OwnProcessId()
{
    return static_cast<long>(::getpid());
}

bool IsRunningEditor(long pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;  // no such process
    // Where the system tells more (Linux): an ended process that its parent
    // has not collected runs no longer, and a process of another program
    // that got the number since is not ours. "pitmaze" begins the names of
    // the editor and of its tests.
    const std::string folder = "/proc/" + std::to_string(pid);
    const std::string stat = FirstLine(folder + "/stat");
    if (stat.empty())
        return true;  // nothing more to know: it may be ours
    const size_t close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z')
        return false;
    return FirstLine(folder + "/comm").compare(0, 7, "pitmaze") == 0;
}

}  // namespace temporary_folder
