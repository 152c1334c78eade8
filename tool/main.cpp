// pitmaze-tool: the editor's work on a ROM's levels, from the command line.

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>

#include "pitmaze_version.h"
#include "rom/user_language.h"
#include "tool/exit_status.h"
#include "tool/program_io.h"
#include "tool/run_command.h"
#include "tool/tool_cli.h"
#include "tool/tool_help.h"
#include "tool/tool_log.h"

namespace {

// Writes what the command printed to standard output in one go at the end,
// so that a failed or short write there (a full disk, a closed pipe) is
// seen with the system's own reason and fails the run with `failure` (the
// command's FailureStatus), whatever the command did.
int FinishOutput(const std::string& text, int status, int failure)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            std::cerr << "pitmaze-tool: "
                      << wxString::Format(_("error writing to standard output: %s"),
                                          std::strerror(error))
                             .utf8_str()
                      << "\n";
            return failure;
        }
        done += static_cast<size_t>(n);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    UseBinaryStandardStreams();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    // The toolkit's base library: files, configuration, the executable's
    // path, the translations of the messages and the help. No display is
    // involved.
    wxInitializer initializer;
    if (initializer.IsOk())
        UseTranslations(wxString(), wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    ToolCommandLine line;
    std::string error;
    if (!ParseCommandLine(arguments, line, error)) {
        std::cerr << "pitmaze-tool: " << error << "\n" << TryHelpText(line.request.command);
        return kExitUsage;
    }
    const int failure = FailureStatus(line.request.command);
    if (line.action == ToolCommandLine::Action::Version)
        return FinishOutput("pitmaze-tool " PITMAZE_VERSION "\n", 0, failure);
    if (line.action == ToolCommandLine::Action::Help)
        return FinishOutput(ToolHelpText(line.request.command), 0, failure);

    if (!initializer.IsOk()) {
        std::cerr << "pitmaze-tool: cannot initialise the toolkit\n";
        return failure;
    }
    ToolLog log;  // destroyed before the toolkit shuts down
    std::ostringstream out;
    const int status = RunCommand(line, out, std::cerr, log);
    return FinishOutput(out.str(), status, failure);
}
