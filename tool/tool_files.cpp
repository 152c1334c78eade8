/*
 * Moves whole byte buffers between the tool and the outside: standard input is gathered in memory
 * up to a limit, and output goes through WriteFileOfKind, whose result becomes the returned text.
 */
#include "tool/tool_files.h"

#include <unistd.h>

#include <cerrno>

#include <wx/intl.h>

#include "rom/file_replace.h"
#include "rom/messages.h"

bool ReadStandardInput(size_t most, std::vector<uint8_t>& bytes, int& error)
{
    std::vector<uint8_t> read;
    uint8_t buffer[65536];
    // Exactly `most` bytes still pass: with a limit of 408, 408 bytes loop once more to see the
    // end, while 409 leave with EFBIG. `bytes` changes only on success.
    while (read.size() <= most) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0) {
            bytes.swap(read);
            return true;
        }
        read.insert(read.end(), buffer, buffer + got);
    }
    error = EFBIG;
    return false;
}

wxString WriteWholeFile(FileKind kind, const std::string& path,
                        const std::vector<uint8_t>& bytes, const char* what)
{
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    const ReplaceResult result = WriteFileOfKind(kind, path, contents);
        // TRANSLATORS: %s names what the file holds (picture, patch, level text...).
    return ReplaceFailureText(result, wxString::Format(_("Unable to write the %s."), wxGetTranslation(what)),
                              what);
}
