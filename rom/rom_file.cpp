// The parts of the file layer that every system shares: error texts, the
// comparison of identities, the save's lock and reads at a position. The
// system's own calls are in rom_file_posix.cpp and rom_file_windows.cpp.

#include "rom/rom_file.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <wx/translation.h>

#include "rom/file_lock.h"
#include "rom/file_system.h"

bool IsWriteRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

std::string FileErrorText(int error)
{
    if (error == kNotRegularFile)
        return std::string(_("It is not a regular file (a pipe, a device or a socket).").utf8_str());
    if (error == kFileReplaced)
        return std::string(_("It was replaced or changed by another program since it was read.").utf8_str());
    if (error == kFileBusy)
        return std::string(_("It is being saved by another program.").utf8_str());
    if (error == kWouldShorten)
        return std::string(_("It would be replaced by a shorter file.").utf8_str());
    if (error == 0)
        return std::string(_("Unknown error.").utf8_str());
    return std::string(std::strerror(error)) + ".";
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && mtimeSeconds == other.mtimeSeconds && mtimeNanoseconds == other.mtimeNanoseconds;
}

bool RomHandle::OpenForSave(const std::string& path, int& error)
{
    // A save that held the lock meanwhile may have renamed a new file over
    // the path: the lock then sits on the old one, and the new one is
    // opened and locked in its turn. A few rounds are enough unless saves
    // follow each other without end, which is then a busy file.
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        if (!Open(path, error))
            return false;
        if (!LockFileForSave(m_fd, error) || !Examine(error)) {
            Close();
            return false;
        }
        FileIdentity named;
        if (!IdentifyFile(path, named, error)) {
            Close();
            return false;
        }
        if (named.SameFile(m_identity)) {
            m_locked = true;
            return true;
        }
    }
    Close();
    error = kFileBusy;
    return false;
}

bool RomHandle::ReadAt(int64_t position, uint8_t* buffer, size_t count, size_t& got,
                       int& error) const
{
    got = 0;
    if (position < 0) {
        error = EINVAL;
        return false;
    }
    return platform::ReadFileAt(platform::NativeOf(*this), position, buffer, count, got, error);
}

bool ReadWholeFile(RomHandle& file, const std::string& path, size_t most,
                   std::vector<uint8_t>& bytes, int& error)
{
    if (!file.Open(path, error))
        return false;
    if (static_cast<uint64_t>(file.Length()) > most) {
        error = EFBIG;
        return false;
    }
    std::vector<uint8_t> read;
    try {
        read.resize(static_cast<size_t>(file.Length()));
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
        return false;
    }
    size_t got = 0;
    if (!file.ReadAt(0, read.data(), read.size(), got, error))
        return false;
    read.resize(got);
    bytes.swap(read);
    return true;
}

bool IsSameFile(const std::string& path, const FileIdentity& file)
{
    FileIdentity identity;
    int error = 0;
    return IdentifyFile(path, identity, error) && identity.SameFile(file);
}
