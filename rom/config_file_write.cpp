#include "rom/config_file_write.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include "rom/rom_file.h"

namespace {

// UTF-8, as the toolkit writes its INI files, except that a text it cannot
// encode is noted and written as nothing: the toolkit would measure the
// failed conversion's null text. The file is then not written at all. A
// line holding a NUL character (read from a damaged file) is written up to
// that character, with its line end: the toolkit measures each converted
// line up to its first NUL byte, and would otherwise cut the line end off
// too and join the next line to it. What followed the NUL was never read
// as part of any entry, so every group and entry reads back as before.
class CheckedUtf8 : public wxMBConv
{
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = wxNO_LEN) const override
    {
        return wxConvUTF8.ToWChar(dst, dstLen, src, srcLen);
    }
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = wxNO_LEN) const override
    {
        std::wstring cut;
        if (HasInnerNul(src, srcLen)) {
            const std::wstring line(src, src[srcLen - 1] == L'\0' ? srcLen - 1 : srcLen);
            size_t end = line.size();
            while (end > 0 && (line[end - 1] == L'\n' || line[end - 1] == L'\r'))
                --end;
            cut = line.substr(0, line.find(L'\0')) + line.substr(end);
            src = cut.c_str();
            srcLen = cut.size() + 1;  // with its terminator
        }
        const size_t size = wxConvUTF8.FromWChar(dst, dstLen, src, srcLen);
        if (size != wxCONV_FAILED)
            return size;
        m_failed = true;
        if (dst != nullptr && dstLen > 0)
            *dst = '\0';
        return 1;  // the terminating NUL alone
    }
    wxMBConv* Clone() const override { return new CheckedUtf8; }
    bool Failed() const { return m_failed; }

private:
    // A NUL before the end of `src`; a NUL in its last place is the
    // terminator that the toolkit counts in.
    static bool HasInnerNul(const wchar_t* src, size_t srcLen)
    {
        if (src == nullptr || srcLen == wxNO_LEN || srcLen == 0)
            return false;
        const size_t inner = src[srcLen - 1] == L'\0' ? srcLen - 1 : srcLen;
        return std::find(src, src + inner, L'\0') != src + inner;
    }

    mutable bool m_failed = false;
};

}  // namespace

bool WriteConfigFile(wxFileConfig& config, FileKind kind, const wxString& path)
{
    wxMemoryOutputStream text;
    const CheckedUtf8 conversion;
    if (!config.Save(text, conversion) || conversion.Failed()) {
        wxLogError("can't write user configuration file.");
        return false;
    }
    std::vector<uint8_t> bytes(text.GetSize());
    if (!bytes.empty())
        text.CopyTo(bytes.data(), bytes.size());
    NewContents contents;
    contents.data = bytes.data();
    contents.size = bytes.size();
    const ReplaceResult written = WriteFileOfKind(kind, PathBytes(path), contents);
    if (written.outcome == ReplaceOutcome::Written)
        return true;
    wxLogError(_("Failed to update user configuration file '%s': %s"), path,
               wxString(FileErrorText(written.error)));
    return false;
}
