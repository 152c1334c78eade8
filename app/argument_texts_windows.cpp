// The program's arguments on Windows: the system keeps them as UTF-16
// text, which the toolkit takes as it is; the narrow arguments of main
// (in the ANSI code page) would lose every character outside it.

#include "app/argument_texts.h"

#include <windows.h>

#include <shellapi.h>

ArgumentTexts::ArgumentTexts(int argc, char** argv) : m_count(argc)
{
    (void)argv;  // the system's own UTF-16 command line is read instead
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i)
            m_texts.emplace_back(wide[i]);
        LocalFree(wide);
        m_count = count;
    } else {
        for (int i = 0; i < argc; ++i)
            m_texts.push_back(wxString(argv[i]).ToStdWstring());
    }
    for (std::wstring& text : m_texts)
        m_pointers.push_back(&text[0]);
    m_pointers.push_back(nullptr);
}

std::string ArgumentBytes(const wxString& text)
{
    // Paths are UTF-8 in Pitmaze's file layer on Windows.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}
