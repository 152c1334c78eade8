#ifndef PITMAZE_LEVEL_TRANSLATABLE_H
#define PITMAZE_LEVEL_TRANSLATABLE_H

// Marks a text that a person reads but that is made here, below the
// toolkit: the translation template collects it (the build's xgettext
// knows this keyword), and the window that shows it translates it with
// wxGetTranslation. The text itself is returned unchanged.
constexpr const char* Translatable(const char* text)
{
    return text;
}

#endif
