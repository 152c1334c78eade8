#ifndef PITMAZE_TESTS_E2E_XDOTOOL_H
#define PITMAZE_TESTS_E2E_XDOTOOL_H

// Real keyboard and pointer input through xdotool (the X test extension),
// as a user would give it, and the editor's windows found by title. Each
// call is bounded in time; false means that xdotool failed or hung.

#include <sys/types.h>

#include <string>
#include <vector>

namespace xdo {

// True when xdotool can be run and reach the display.
bool Available();

// The visible window of process `pid` whose title matches the regular
// expression `title`, waited for up to timeoutMs; 0 when none appeared.
unsigned long WaitForWindow(pid_t pid, const std::string& title, long timeoutMs);

// Waits up to timeoutMs until process `pid` shows no visible window whose
// title matches `title`.
bool WaitForWindowGone(pid_t pid, const std::string& title, long timeoutMs);

// Gives `window` the keyboard focus, then presses the key combinations
// (xdotool names: "ctrl+o", "Return") or types the text.
bool Keys(unsigned long window, const std::vector<std::string>& keys);
bool Type(unsigned long window, const std::string& text);

// The window that has the keyboard focus, as the window manager tells it
// (_NET_ACTIVE_WINDOW); 0 when there is none or xdotool failed.
unsigned long ActiveWindow();

// The title of `window`; empty when xdotool failed.
std::string WindowName(unsigned long window);

// Moves the pointer to (x, y) relative to `window`'s top-left corner.
bool MoveTo(unsigned long window, int x, int y);

// Presses, releases, or clicks pointer button 1 (left) or 3 (right).
bool Press(int button);
bool Release(int button);
bool Click(int button);

}  // namespace xdo

#endif
