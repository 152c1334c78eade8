/*
 * Builds the benchmarks' input from the demo generators and feeds it to the editor. Making the
 * stream and pictures needs no application; loading, sending mouse events and settling do, so the
 * application object must exist first.
 */
#include "bench/bench_document.h"

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "app/editor_app.h"
#include "level/level_codec.h"
#include "demogen/demo_levels.h"
#include "demogen/demo_rom.h"
#include "demogen/demo_tiles.h"
#include "level/geometry.h"
#include "ui/level_canvas.h"
#include "ui/main_frame.h"

DemoStream MakeDemoStream()
{
    LevelSet levels;
    MakeDemoLevels(levels);
    const int32_t size = LevelRangeSize(kDemoRomOffsets);
    DemoStream stream;
    stream.bytes.assign(static_cast<size_t>(size), 0);
    stream.bits = EncodeLevels(levels, stream.bytes.data(), size);
    return stream;
}

void MakeDemoPictures(DemoGraphics& graphics)
{
    MakeDemoGraphics(graphics.pattern, graphics.palette);
}

void LoadDemoDocument()
{
    LevelSet levels;
    MakeDemoLevels(levels);
    DemoGraphics graphics;
    MakeDemoPictures(graphics);
    wxGetApp().InstallDocument("demo.nes", FileIdentity(), levels, kDemoRomOffsets.levelStart,
                               LevelRangeSize(kDemoRomOffsets), graphics.pattern,
                               graphics.palette);
}

void SendToCanvas(wxEventType type, int col, int row, bool leftHeld)
{
    LevelCanvas* canvas = TheMainFrame()->Canvas();
    wxMouseEvent event(type);
    event.SetEventObject(canvas);
    event.SetId(canvas->GetId());
    // Half a cell moves the point off the cell's corner: column 3 gives three and a half cell
    // widths.
    event.SetPosition(wxPoint(col * kSmallCellPixels + kSmallCellPixels / 2,
                              row * kSmallCellPixels + kSmallCellPixels / 2));
    // The event type does not set the button state, which a motion event needs to count as a drag.
    event.SetLeftDown(leftHeld);
    canvas->HandleWindowEvent(event);
}

void SettleEvents(long ms)
{
    wxStopWatch watch;
    // The time is checked after each pass, so even 0 ms gives one.
    do {
        // With true, a nested call returns quietly instead of asserting.
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    } while (watch.Time() < ms);
}
