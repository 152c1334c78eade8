// Any text, written as the offsets configuration file, reads as offsets
// without a crash, without being rewritten, and with the defaults when it
// holds no entry at all. Storing offsets into it and reading them back
// then gives those offsets.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/convauto.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include "fuzz/fuzz_check.h"
#include "rom/offsets_config.h"

namespace {

constexpr char kRomPath[] = "/roms/a.nes";

// A toolkit assertion outside the parser's quiet phase is a finding too.
void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    const wxString report = wxString::Format("toolkit assertion %s:%d in %s: %s %s\n", file, line,
                                             func, cond, msg);
    std::fputs(report.utf8_str(), stderr);
    std::abort();
}

bool ReadWholeFile(const char* path, std::string& contents)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    contents.clear();
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, got);
    std::fclose(file);
    return true;
}

// The toolkit's configuration class takes a key written "!key" (after
// white space, or backslashes, which it drops) as an immutable second entry
// of the same name: writes to it are refused, and which of the two a
// lookup finds depends on the other keys of the file. Such a file may lose
// the offsets stored in it; that is the toolkit's business, not ours.
bool HasImmutableKey(const std::string& text)
{
    bool keyStart = true;
    for (char c : text) {
        if (keyStart && c == '!')
            return true;
        if (c == '\n' || c == '\r')
            keyStart = true;
        else if (c != ' ' && c != '\t' && c != '\v' && c != '\f' && c != '\\')
            keyStart = false;
    }
    return false;
}

// A file that starts with a UTF-16 or UTF-32 byte order mark is read in
// that encoding by the toolkit's default conversion, and then either cannot
// be written back or is written without the mark, so that the next reading
// sees a different text.
bool HasWideByteOrderMark(const std::string& text)
{
    return text.compare(0, 2, "\xFE\xFF") == 0 || text.compare(0, 2, "\xFF\xFE") == 0
        || text.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
}

// Whether the text, read as the configuration class reads it, can be
// written back as UTF-8. The lenient decoder takes sequences past the last
// code point that the strict encoder then refuses; such a file cannot be
// rewritten, so storing into it fails and leaves it alone.
bool WritesBackAsUtf8(const std::string& text)
{
    const wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
    const wxString decoded(text.data(), wxConvAuto(), text.size());
    const bool encodable = decoded.empty()
        || wxMBConvStrictUTF8().FromWChar(nullptr, 0, decoded.wc_str(), decoded.length())
               != wxCONV_FAILED;
    wxSetAssertHandler(previous);
    return encodable;
}

bool SameOffsets(const RomOffsets& a, const RomOffsets& b)
{
    return a.levelStart == b.levelStart && a.levelStop == b.levelStop
        && a.graphicsOffset == b.graphicsOffset && a.paletteOffset == b.paletteOffset;
}

// A scratch file that holds the input and is removed after it.
class ScratchFile
{
public:
    ScratchFile(const uint8_t* data, size_t size)
    {
        const char* dir = std::getenv("TMPDIR");
        m_path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp")
            + "/pitmaze_fuzz_XXXXXX";
        const int fd = mkstemp(&m_path[0]);
        FUZZ_CHECK(fd >= 0);
        size_t done = 0;
        while (done < size) {
            const ssize_t put = write(fd, data + done, size - done);
            FUZZ_CHECK(put > 0);
            done += static_cast<size_t>(put);
        }
        FUZZ_CHECK(close(fd) == 0);
    }
    ~ScratchFile() { unlink(m_path.c_str()); }

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // wxFileConfig needs the toolkit's base library running. It stays
    // initialised for the life of the fuzzing process.
    if (!wxInitialize()) {
        std::fprintf(stderr, "cannot initialise the toolkit\n");
        std::abort();
    }
    wxSetAssertHandler(AbortOnAssert);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Unreadable lines are reported through the toolkit's log; drop them.
    wxLogNull quiet;

    const ScratchFile file(data, size);
    const wxString path = wxString::FromUTF8(file.Path().c_str());
    const std::string written(reinterpret_cast<const char*>(data), size);

    RomOffsets offsets;
    ReadRomOffsetsFrom(path, kRomPath, offsets);

    // Reading never rewrites the file, and reads the same the second time.
    std::string after;
    FUZZ_CHECK(ReadWholeFile(file.Path().c_str(), after));
    FUZZ_CHECK(after == written);
    RomOffsets again;
    ReadRomOffsetsFrom(path, kRomPath, again);
    FUZZ_CHECK(SameOffsets(offsets, again));

    // Without a single "key=value" line there is nothing to read.
    if (std::memchr(data, '=', size) == nullptr)
        FUZZ_CHECK(SameOffsets(offsets, kOriginalOffsets));

    // Offsets stored for the ROM are found again, whatever else the file
    // held. The values cover the ends of the signed range.
    const int32_t varying = static_cast<int32_t>(size);
    const RomOffsets stored = {-1 - varying, INT32_MAX, INT32_MIN, varying};
    const bool storedOk = WriteRomOffsetsTo(path, kRomPath, stored);
    if (HasImmutableKey(written) || HasWideByteOrderMark(written))
        return 0;
    if (!WritesBackAsUtf8(written)) {
        FUZZ_CHECK(!storedOk);
        std::string unchanged;
        FUZZ_CHECK(ReadWholeFile(file.Path().c_str(), unchanged));
        FUZZ_CHECK(unchanged == written);
        return 0;
    }
    FUZZ_CHECK(storedOk);
    RomOffsets readBack;
    ReadRomOffsetsFrom(path, kRomPath, readBack);
    FUZZ_CHECK(SameOffsets(readBack, stored));
    return 0;
}
