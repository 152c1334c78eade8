#ifndef PITMAZE_ROM_ROM_FILE_H
#define PITMAZE_ROM_ROM_FILE_H

// Files as the system sees them: which file a path names, and a ROM open
// for reading (and, for a save, locked). The toolkit's file class can
// neither flush a file to disk nor tell which file (device and inode) it
// holds, so the ROM and the files that the programs write are reached
// through the system's calls, all of them in rom/, in the files named
// *_posix.cpp and *_windows.cpp (the build takes those of its system).
// Paths here are the bytes the system takes, never converted: on POSIX
// systems a name that is not valid UTF-8 is used as it is; on Windows they
// are UTF-8, turned into the system's UTF-16 names at each call, so that
// every name the file system holds can be reached.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

// An error code of the system (errno), or one of ours below.
// A path names something that is not a regular file (a FIFO, a device, a
// socket): refused before it is opened for reading or writing.
constexpr int kNotRegularFile = -1000;
// The file that a path names is no longer the one that was read, or it
// was changed since (another size or modification time).
constexpr int kFileReplaced = -1001;
// Another program holds the lock for a save of the file (rom/file_lock.h)
// for longer than a save waits.
constexpr int kFileBusy = -1002;
// A write that asked for the check (rom/file_replace.h) would make an
// existing file shorter, or leave out regions that were read from it.
constexpr int kWouldShorten = -1003;

// Whether `error` says that a file may not be written at all: no write
// permission for this user, or a read-only file system. The user is then
// told that the file is marked read-only.
bool IsWriteRefusal(int error);

// The reason for `error` in words: the system's text ("No such file or
// directory"), or ours for the codes above. Never a descriptor number.
std::string FileErrorText(int error);

// The bytes of a path that the toolkit gave as text (a file selector's
// answer), converted back the way the toolkit converted it from the bytes
// of the name.
std::string PathBytes(const wxString& path);
// Its inverse: the toolkit's text for a path's bytes.
wxString PathText(const std::string& path);

// The text under which the editor stores a path in Pitmaze.cfg, whatever
// the locale: UTF-8, with bytes that are not UTF-8 written as octal
// escapes on POSIX systems (where names are bytes); and its inverse.
wxString StoredPathText(const std::string& path);
std::string StoredPathBytes(const wxString& text);

// Which file a path named at one moment: enough to tell that it has been
// replaced or modified since.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t mtimeSeconds = 0;
    int64_t mtimeNanoseconds = 0;

    // The same file, whatever it holds now (device and inode).
    bool SameFile(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode;
    }
    // The same file, neither resized nor modified since.
    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of what `path` names now, following links. False with the
// system's error when it cannot be examined.
bool IdentifyFile(const std::string& path, FileIdentity& identity, int& error);

// A regular file open for reading, for the length of one command. The tool
// and the editor read a ROM through one of these and, where they write it
// back, copy its unchanged bytes from the same open file, so that a file
// replaced meanwhile can never give half its bytes to the result.
class RomHandle
{
public:
    RomHandle() = default;
    ~RomHandle();
    RomHandle(const RomHandle&) = delete;
    RomHandle& operator=(const RomHandle&) = delete;

    // Opens `path` read-only. Anything but a regular file is refused with
    // kNotRegularFile before it is opened (a FIFO would block the open);
    // a folder gives EISDIR. False with `error` set on failure.
    bool Open(const std::string& path, int& error);
    // Opens `path` as Open does and locks it for a save (rom/file_lock.h)
    // until Close: another Pitmaze program's save of it is waited for
    // briefly, then refused with kFileBusy. Where that save replaced the
    // file, the new one is opened, so that what is read is what it wrote.
    bool OpenForSave(const std::string& path, int& error);
    bool IsOpen() const { return m_fd >= 0; }
    // Opened by OpenForSave, and so locked.
    bool Locked() const { return m_locked; }
    void Close();

    const std::string& Path() const { return m_path; }
    // The identity and length at the moment of opening.
    const FileIdentity& Identity() const { return m_identity; }
    int64_t Length() const { return m_identity.size; }

    // Reads up to `count` bytes at `position` into `buffer`; `got` is the
    // number read, fewer only where the file ends. False, with the system's
    // error, when positioning or reading fails: nothing read is to be used.
    bool ReadAt(int64_t position, uint8_t* buffer, size_t count, size_t& got, int& error) const;

    // The open file: a descriptor (on Windows, the C library's descriptor
    // of the system's handle).
    int Descriptor() const { return m_fd; }

private:
    bool Examine(int& error);

    int m_fd = -1;
    bool m_locked = false;
    std::string m_path;
    FileIdentity m_identity;
};

// A whole file read through `file`, which stays open (for comparing it with
// an output later). Paths are bytes, used as given. False with the system's
// error (or kNotRegularFile) on failure, and with EFBIG, before anything is
// read, for a file longer than `most` bytes.
bool ReadWholeFile(RomHandle& file, const std::string& path, size_t most,
                   std::vector<uint8_t>& bytes, int& error);

// Whether `path` names the file `file` identifies (the same device and
// inode, however spelt and whatever links lead there).
bool IsSameFile(const std::string& path, const FileIdentity& file);

#endif
