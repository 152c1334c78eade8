/*
 * Converts arguments to wide text and back through one shared conversion, because the private-use
 * mapping is undone only by the same mode.
 */
#include "app/argument_texts.h"

#include <wx/strconv.h>

namespace {

wxMBConvUTF8 LosslessConversion()
{
    return wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
}

}  // namespace

ArgumentTexts::ArgumentTexts(int argc, char** argv) : m_count(argc)
{
    const wxMBConvUTF8 conversion = LosslessConversion();
    for (int i = 0; i < argc; ++i)
        m_texts.push_back(wxString(argv[i], conversion).ToStdWstring());
    // Pointers wait until all texts are stored: a growing vector moves its strings, and short ones
    // may hold their characters inside themselves.
    for (std::wstring& text : m_texts)
        m_pointers.push_back(&text[0]);
    m_pointers.push_back(nullptr);
}

std::string ArgumentBytes(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.mb_str(LosslessConversion());
    if (bytes.data() == nullptr)
        return std::string();
    return std::string(bytes.data(), bytes.length());
}
