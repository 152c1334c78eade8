#include "tool/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat status;
    if (!standardInput && fstat(fd, &status) != 0) {
        reason = std::strerror(errno);
        close(fd);
        return false;
    }
    if (!standardInput && !S_ISREG(status.st_mode)) {
        reason = S_ISDIR(status.st_mode) ? "It is a folder, not a file." : "It is not a regular file.";
        close(fd);
        return false;
    }
    std::vector<uint8_t> read;
    uint8_t buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            if (!standardInput)
                close(fd);
            return false;
        }
        if (got == 0)
            break;
        read.insert(read.end(), buffer, buffer + got);
    }
    if (!standardInput)
        close(fd);
    bytes.swap(read);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            reason = std::strerror(errno);
            close(fd);
            return false;
        }
        done += size_t(put);
    }
    if (close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}
