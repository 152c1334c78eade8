// A fault injector for tests, loaded with LD_PRELOAD: it stands in front of
// the C library's file calls and makes chosen ones fail, so that the
// failures a system will not produce on demand (a read error in the middle
// of a ROM, a full disk, a failing flush, close or rename, a folder that
// takes no new file) can be shown to leave every file as it should be.
//
// Inert until the environment variable PITMAZE_FAULT is set, read at every
// call, so a test process may carry the library all the time and set the
// variable only around the operation under test. Its value is one or more
// faults separated by ';', each
//     CALL:ERRNO:SKIP:TIMES:MARKER
// CALL   read (read, pread), write (write, pwrite), fsync (fsync,
//        fdatasync), close, rename, lseek, mkstemp
// ERRNO  the error number to fail with; 0 for write means a short write
//        (half the bytes asked for, and ENOSPC once nothing would be left)
// SKIP   how many matching calls succeed before the first failure
// TIMES  how many matching calls fail after them; 0 for all
// MARKER a text that the file's path must contain (the path of an open
//        file as /proc/self/fd tells it; either name of a rename; the
//        template of mkstemp); ending in '$', a text that the path must
//        end with ("r.nes$" is the ROM, not its temporary file
//        "r.nes.pitmaze-tmp-XXXXXX")
// The counts start again whenever the variable's value changes.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Declared here rather than through <unistd.h>, whose declarations of the
// calls defined below would disagree with these definitions.
extern "C" ssize_t readlink(const char* path, char* buffer, size_t size);

namespace {

enum Call { kRead, kWrite, kFsync, kClose, kRename, kLseek, kMkstemp };

struct Fault {
    Call call;
    int error;
    long skip;
    long times;
    std::string marker;
    long seen;  // matching calls so far
};

struct State {
    std::string value;
    std::vector<Fault> faults;
};

State& CurrentState()
{
    static State state;
    return state;
}

bool ParseCall(const std::string& name, Call& call)
{
    static const struct {
        const char* name;
        Call call;
    } names[] = {{"read", kRead},   {"write", kWrite},   {"fsync", kFsync},    {"close", kClose},
                 {"rename", kRename}, {"lseek", kLseek}, {"mkstemp", kMkstemp}};
    for (const auto& entry : names) {
        if (name == entry.name) {
            call = entry.call;
            return true;
        }
    }
    return false;
}

// The faults of the current value of the variable, parsed again when it
// has changed.
std::vector<Fault>* Faults()
{
    const char* value = std::getenv("PITMAZE_FAULT");
    if (value == nullptr || *value == '\0')
        return nullptr;
    State& state = CurrentState();
    if (state.value != value) {
        state.value = value;
        state.faults.clear();
        std::string rest = value;
        while (!rest.empty()) {
            const size_t end = rest.find(';');
            const std::string item = rest.substr(0, end);
            rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
            char name[16] = {};
            int error = 0;
            long skip = 0;
            long times = 0;
            int used = 0;
            if (std::sscanf(item.c_str(), "%15[a-z]:%d:%ld:%ld:%n", name, &error, &skip, &times,
                            &used)
                    < 4
                || used == 0)
                continue;
            Fault fault = {kRead, error, skip, times, item.substr(static_cast<size_t>(used)), 0};
            if (ParseCall(name, fault.call))
                state.faults.push_back(fault);
        }
    }
    return &state.faults;
}

std::string PathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

bool Matches(const std::string& path, const std::string& marker)
{
    if (marker.back() != '$')
        return path.find(marker) != std::string::npos;
    const size_t length = marker.size() - 1;
    return path.size() >= length && path.compare(path.size() - length, length, marker, 0, length) == 0;
}

// The fault that this call meets, or null. Counts the call.
Fault* Meet(Call call, const std::string& path, const std::string& other = std::string())
{
    std::vector<Fault>* faults = Faults();
    if (faults == nullptr)
        return nullptr;
    for (Fault& fault : *faults) {
        if (fault.call != call || fault.marker.empty()
            || (!Matches(path, fault.marker) && !Matches(other, fault.marker)))
            continue;
        const long index = fault.seen++;
        if (index >= fault.skip && (fault.times == 0 || index < fault.skip + fault.times))
            return &fault;
    }
    return nullptr;
}

template <class Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

typedef ssize_t (*ReadFn)(int, void*, size_t);
typedef ssize_t (*PreadFn)(int, void*, size_t, off_t);
typedef ssize_t (*WriteFn)(int, const void*, size_t);
typedef ssize_t (*PwriteFn)(int, const void*, size_t, off_t);
typedef int (*FdFn)(int);
typedef int (*RenameFn)(const char*, const char*);
typedef off_t (*LseekFn)(int, off_t, int);
typedef int (*MkstempFn)(char*);

// A write that meets a fault: fails, or for error 0 writes half.
template <class Write>
ssize_t FaultyWrite(const Fault* fault, size_t count, Write write)
{
    if (fault->error == 0 && count >= 2)
        return write(count / 2);
    errno = fault->error == 0 ? ENOSPC : fault->error;
    return -1;
}

}  // namespace

extern "C" {

// Tests look for this symbol to know that the library is loaded.
__attribute__((visibility("default"))) int pitmaze_fault_shim_loaded = 1;

__attribute__((visibility("default"))) ssize_t read(int fd, void* buffer, size_t count)
{
    static const ReadFn real = Real<ReadFn>("read");
    if (const Fault* fault = Meet(kRead, PathOf(fd))) {
        errno = fault->error;
        return -1;
    }
    return real(fd, buffer, count);
}

#define PITMAZE_PREAD(name)                                                          \
    __attribute__((visibility("default"))) ssize_t name(int fd, void* buffer,         \
                                                        size_t count, off_t offset)  \
    {                                                                                \
        static const PreadFn real = Real<PreadFn>(#name);                            \
        if (const Fault* fault = Meet(kRead, PathOf(fd))) {                          \
            errno = fault->error;                                                    \
            return -1;                                                               \
        }                                                                            \
        return real(fd, buffer, count, offset);                                      \
    }
PITMAZE_PREAD(pread)
PITMAZE_PREAD(pread64)

__attribute__((visibility("default"))) ssize_t write(int fd, const void* buffer, size_t count)
{
    static const WriteFn real = Real<WriteFn>("write");
    if (const Fault* fault = Meet(kWrite, PathOf(fd)))
        return FaultyWrite(fault, count, [&](size_t n) { return real(fd, buffer, n); });
    return real(fd, buffer, count);
}

#define PITMAZE_PWRITE(name)                                                               \
    __attribute__((visibility("default"))) ssize_t name(int fd, const void* buffer,         \
                                                        size_t count, off_t offset)        \
    {                                                                                      \
        static const PwriteFn real = Real<PwriteFn>(#name);                                \
        if (const Fault* fault = Meet(kWrite, PathOf(fd)))                                 \
            return FaultyWrite(fault, count,                                               \
                               [&](size_t n) { return real(fd, buffer, n, offset); });     \
        return real(fd, buffer, count, offset);                                            \
    }
PITMAZE_PWRITE(pwrite)
PITMAZE_PWRITE(pwrite64)

#define PITMAZE_FD_CALL(name, call)                                  \
    __attribute__((visibility("default"))) int name(int fd)         \
    {                                                                \
        static const FdFn real = Real<FdFn>(#name);                  \
        if (const Fault* fault = Meet(call, PathOf(fd))) {           \
            if (call == kClose)                                      \
                real(fd); /* the descriptor is gone all the same */  \
            errno = fault->error;                                    \
            return -1;                                               \
        }                                                            \
        return real(fd);                                             \
    }
PITMAZE_FD_CALL(fsync, kFsync)
PITMAZE_FD_CALL(fdatasync, kFsync)
PITMAZE_FD_CALL(close, kClose)

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    static const RenameFn real = Real<RenameFn>("rename");
    if (const Fault* fault = Meet(kRename, from, to)) {
        errno = fault->error;
        return -1;
    }
    return real(from, to);
}

#define PITMAZE_LSEEK(name)                                                         \
    __attribute__((visibility("default"))) off_t name(int fd, off_t offset, int whence) \
    {                                                                               \
        static const LseekFn real = Real<LseekFn>(#name);                           \
        if (const Fault* fault = Meet(kLseek, PathOf(fd))) {                        \
            errno = fault->error;                                                   \
            return -1;                                                              \
        }                                                                           \
        return real(fd, offset, whence);                                            \
    }
PITMAZE_LSEEK(lseek)
PITMAZE_LSEEK(lseek64)

#define PITMAZE_MKSTEMP(name)                                            \
    __attribute__((visibility("default"))) int name(char* pattern)      \
    {                                                                    \
        static const MkstempFn real = Real<MkstempFn>(#name);            \
        if (const Fault* fault = Meet(kMkstemp, pattern)) {              \
            errno = fault->error;                                        \
            return -1;                                                   \
        }                                                                \
        return real(pattern);                                            \
    }
PITMAZE_MKSTEMP(mkstemp)
PITMAZE_MKSTEMP(mkstemp64)

}  // extern "C"
