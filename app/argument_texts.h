#ifndef PITMAZE_APP_ARGUMENT_TEXTS_H
#define PITMAZE_APP_ARGUMENT_TEXTS_H

#include <string>
#include <vector>

#include <wx/string.h>

// The program's arguments as the toolkit's text, converted so that every
// byte survives whatever the locale: what is not UTF-8 becomes a
// private-use character, which ArgumentBytes turns back into the byte.
// The toolkit's own conversion depends on the locale and gives an empty
// text for a name it cannot decode.
class ArgumentTexts
{
public:
    ArgumentTexts(int argc, char** argv);

    // The arguments in the form the toolkit's entry point takes (and may
    // shorten, when it takes its own options out); null-terminated.
    int& Count() { return m_count; }
    wxChar** Argv() { return m_pointers.data(); }

private:
    std::vector<std::wstring> m_texts;
    std::vector<wxChar*> m_pointers;
    int m_count;
};

// The bytes of an argument that ArgumentTexts converted.
std::string ArgumentBytes(const wxString& text);

#endif
