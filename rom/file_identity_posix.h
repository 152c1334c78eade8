#ifndef PITMAZE_ROM_FILE_IDENTITY_POSIX_H
#define PITMAZE_ROM_FILE_IDENTITY_POSIX_H

// The identity of a file as the POSIX status calls describe it, shared by
// the files of rom/ that examine files through those calls.

#include <sys/stat.h>

#include <cstdint>

#include "rom/rom_file.h"

inline FileIdentity IdentityOf(const struct stat& info)
{
    FileIdentity identity;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size = static_cast<int64_t>(info.st_size);
    identity.mtimeSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    identity.mtimeNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return identity;
}

#endif
