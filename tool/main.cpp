// pitmaze-tool: the editor's work on a ROM's levels, from the command line.

#include <iostream>
#include <string>
#include <vector>

#include <wx/init.h>

#include "pitmaze_version.h"

#include "tool/tool_commands.h"
#include "tool/tool_help.h"
#include "tool/tool_log.h"
#include "tool/tool_request.h"
#include "tool/tool_session.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    ToolRequest request;
    std::string error;
    if (!ParseToolCommandLine(arguments, request, error)) {
        std::cerr << "pitmaze-tool: " << error << "\n" << TryHelpText(request.command);
        return kExitUsage;
    }
    if (request.version) {
        std::cout << "pitmaze-tool " PITMAZE_VERSION "\n";
        return 0;
    }
    if (request.help) {
        std::cout << ToolHelpText(request.command);
        return 0;
    }

    // The toolkit's base library: files, configuration, the executable's
    // path. No display is involved.
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::cerr << "pitmaze-tool: cannot initialise the toolkit\n";
        return 1;
    }
    ToolLog log;  // destroyed before the toolkit shuts down
    ToolSession session(request, std::cout, std::cerr, log);
    return RunToolCommand(session);
}
