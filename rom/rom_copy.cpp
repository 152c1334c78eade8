#include "rom/rom_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

bool ReadWholeRom(const RomHandle& rom, std::vector<uint8_t>& bytes, int& error)
{
    const int64_t length = rom.Length();
    if (length < 0 || length > kMaxRomCopyBytes) {
        error = EFBIG;
        return false;
    }
    bytes.assign(static_cast<size_t>(length), 0);
    size_t got = 0;
    if (!rom.ReadAt(0, bytes.data(), bytes.size(), got, error))
        return false;
    bytes.resize(got);  // a file that shrank since it was opened
    return true;
}

namespace {

ReplaceResult WriteWhole(FileKind kind, const std::string& target,
                         const std::vector<uint8_t>& bytes, bool refuseShorter = false,
                         int64_t mustHold = 0)
{
    WriteRequest request;
    request.kind = kind;
    request.path = target;
    request.contents.data = bytes.data();
    request.contents.size = bytes.size();
    request.refuseShorter = refuseShorter;
    request.mustHold = mustHold;
    return WriteFileOfKind(request);
}

}  // namespace

ReplaceResult CopyRomFile(const RomHandle& rom, FileKind kind, const std::string& target,
                          bool refuseShorter, int64_t mustHold)
{
    std::vector<uint8_t> bytes;
    ReplaceResult result;
    if (!ReadWholeRom(rom, bytes, result.error)) {
        result.outcome = ReplaceOutcome::NotWritten;
        return result;
    }
    return WriteWhole(kind, target, bytes, refuseShorter, mustHold);
}

SaveResult PlaceLevels(std::vector<uint8_t>& bytes, int32_t levelStart, int32_t levelByteCount,
                       const LevelSet& levels)
{
    std::vector<uint8_t> stream;
    const SaveResult result = EncodeForSave(levelStart, levelByteCount, levels, stream);
    if (result.status != SaveStatus::Saved)
        return result;
    // The stream goes where the save would put it; past the end of the
    // file the gap reads as zeros, as a save would leave it.
    const size_t start = static_cast<size_t>(levelStart);
    if (bytes.size() < start + stream.size())
        bytes.resize(start + stream.size(), 0);
    std::copy(stream.begin(), stream.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
    return result;
}

SaveResult SaveRomLevelsAs(const RomHandle& rom, FileKind kind, const std::string& target,
                           int32_t levelStart, int32_t levelByteCount, const LevelSet& levels)
{
    std::vector<uint8_t> bytes;
    int error = 0;
    if (!ReadWholeRom(rom, bytes, error)) {
        // The checks that refuse before anything is read come first.
        std::vector<uint8_t> stream;
        SaveResult result = EncodeForSave(levelStart, levelByteCount, levels, stream);
        if (result.status == SaveStatus::Saved) {
            result.status = SaveStatus::WriteFailed;
            result.error = error;
        }
        return result;
    }
    return SaveRomBytesAs(bytes, kind, target, levelStart, levelByteCount, levels);
}

SaveResult SaveRomBytesAs(std::vector<uint8_t>& bytes, FileKind kind, const std::string& target,
                          int32_t levelStart, int32_t levelByteCount, const LevelSet& levels)
{
    SaveResult result = PlaceLevels(bytes, levelStart, levelByteCount, levels);
    if (result.status != SaveStatus::Saved)
        return result;
    const ReplaceResult written = WriteWhole(kind, target, bytes);
    result.error = written.error;
    result.written = written.written;
    result.status = SaveStatusOf(written);
    return result;
}
