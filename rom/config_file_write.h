#ifndef PITMAZE_ROM_CONFIG_FILE_WRITE_H
#define PITMAZE_ROM_CONFIG_FILE_WRITE_H

// The toolkit's INI files (settings.ini, Pitmaze.cfg) written through the
// writing layer (rom/file_replace.h) instead of the toolkit's own
// temporary file, so that they follow its rules: a link to the file stays
// a link, the file's mode and owner stay, the new text is flushed to disk.

#include <wx/string.h>

#include "rom/file_replace.h"

class wxFileConfig;

// Writes every line of `config` to `path` (the toolkit's text of the path)
// in UTF-8, as a file of `kind`. A text that UTF-8 cannot encode fails the
// write and leaves the file as it was. False, with the reason logged
// through the toolkit's log, when the file was not written.
bool WriteConfigFile(wxFileConfig& config, FileKind kind, const wxString& path);

#endif
