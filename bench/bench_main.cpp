// Entry point of the benchmarks: the editor's application object and main
// window are created as the program creates them (the GUI tests do the
// same), then the registered benchmarks run on the GUI thread without the
// event loop; the view benchmarks pump events themselves where needed.

#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "app/editor_app.h"
#include "bench/bench_registry.h"
#include "ui/main_frame.h"

// The program gets this from wxIMPLEMENT_APP in its own main source, which
// the benchmarks do not link.
EditorApp& wxGetApp()
{
    return *static_cast<EditorApp*>(wxApp::GetInstance());
}

namespace {

// A toolkit assertion means the measurement is of the wrong thing: stop.
void AbortOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                   const wxString& msg)
{
    std::fprintf(
        stderr, "%s:%d: toolkit assertion in %s: %s %s\n",
        static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(func.utf8_str()),
        static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wxSetAssertHandler(AbortOnAssert);

    auto* const app = new EditorApp;
    app->SetWindowMaker(&MakeMainFrame);
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot initialise the toolkit (is there a display?)\n");
        return 1;
    }
    // Messages go to standard error: the default GUI target would show them
    // in a box at the next idle time.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "the application did not start\n");
        wxEntryCleanup();
        return 1;
    }

    RegisterCodecBenchmarks();
    RegisterTileGraphicsBenchmarks();
    RegisterCanvasBenchmarks();
    RegisterStrokeBenchmarks();
    RegisterToolBenchmarks();
    RegisterSaveBenchmarks();
    RegisterOverviewBenchmarks();
    RegisterPlannerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
