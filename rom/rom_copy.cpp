#include "rom/rom_copy.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// More than any ROM of the console; a larger file is no ROM to copy.
constexpr int64_t kMaxCopyBytes = int64_t{64} * 1024 * 1024;

// The whole of the open file, or false with the system's error.
bool ReadWholeRom(const RomHandle& rom, std::vector<uint8_t>& bytes, int& error)
{
    const int64_t length = rom.Length();
    if (length < 0 || length > kMaxCopyBytes) {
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

ReplaceResult WriteWhole(FileKind kind, const std::string& target,
                         const std::vector<uint8_t>& bytes)
{
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    return WriteFileOfKind(kind, target, contents);
}

}  // namespace

ReplaceResult CopyRomFile(const RomHandle& rom, FileKind kind, const std::string& target)
{
    std::vector<uint8_t> bytes;
    ReplaceResult result;
    if (!ReadWholeRom(rom, bytes, result.error)) {
        result.outcome = ReplaceOutcome::NotWritten;
        return result;
    }
    return WriteWhole(kind, target, bytes);
}

SaveResult RomBytesWithLevels(const RomHandle& rom, int32_t levelStart, int32_t levelByteCount,
                              const LevelSet& levels, std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> stream;
    SaveResult result = EncodeForSave(levelStart, levelByteCount, levels, stream);
    if (result.status != SaveStatus::Saved)
        return result;
    std::vector<uint8_t> whole;
    if (!ReadWholeRom(rom, whole, result.error)) {
        result.status = SaveStatus::WriteFailed;
        return result;
    }
    // The stream goes where the save would put it; past the end of the
    // file the gap reads as zeros, as a save would leave it.
    const size_t start = static_cast<size_t>(levelStart);
    if (whole.size() < start + stream.size())
        whole.resize(start + stream.size(), 0);
    std::copy(stream.begin(), stream.end(), whole.begin() + static_cast<std::ptrdiff_t>(start));
    bytes.swap(whole);
    return result;
}

SaveResult SaveRomLevelsAs(const RomHandle& rom, FileKind kind, const std::string& target,
                           int32_t levelStart, int32_t levelByteCount, const LevelSet& levels)
{
    std::vector<uint8_t> bytes;
    SaveResult result = RomBytesWithLevels(rom, levelStart, levelByteCount, levels, bytes);
    if (result.status != SaveStatus::Saved)
        return result;
    const ReplaceResult written = WriteWhole(kind, target, bytes);
    result.error = written.error;
    result.written = written.written;
    result.status = SaveStatusOf(written);
    return result;
}
