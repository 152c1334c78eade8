/*
 * Answers each question with one system call and keeps no state, so an answer may be out of date
 * when the caller acts on it.
 */
#include "rom/file_names.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int LookUpName(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? 0 : errno;
}

bool IsLink(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

int MakeFolder(const std::string& path)
{
    // The process's umask still takes bits off: with 022 the folder gets 0755.
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

std::string ResolvedPath(const std::string& path)
{
    // Given a null buffer, realpath allocates the text itself, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}
