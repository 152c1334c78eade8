// The parts of the file layer that every system shares: error texts and
// the comparison of identities. The system's own calls are in
// rom_file_posix.cpp and rom_file_windows.cpp.

#include "rom/rom_file.h"

#include <cerrno>
#include <cstring>

bool IsWriteRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

std::string FileErrorText(int error)
{
    if (error == kNotRegularFile)
        return "It is not a regular file (a pipe, a device or a socket).";
    if (error == kFileReplaced)
        return "It was replaced or changed by another program since it was read.";
    if (error == kFileBusy)
        return "It is being saved by another program.";
    if (error == 0)
        return "Unknown error.";
    return std::string(std::strerror(error)) + ".";
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && mtimeSeconds == other.mtimeSeconds && mtimeNanoseconds == other.mtimeNanoseconds;
}
