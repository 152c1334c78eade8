/*
 * Drives the keyboard, pointer and windows by starting one xdotool process per action and judging
 * it by its exit status and output. Window ids are read from that output as decimal numbers, with
 * 0 for none. Keyboard calls focus their window first, while the button calls name no window and
 * act wherever the pointer is, so MoveTo has to come before them.
 */
#include "tests/e2e/xdotool.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/e2e/child_process.h"

namespace xdo {

namespace {

// No single xdotool call of the test takes long; one that does has hung
// (for example waiting for a focus that never comes).
constexpr long kCallTimeoutMs = 5000;

bool Run(std::vector<std::string> arguments, std::string* output = nullptr)
{
    arguments.insert(arguments.begin(), "xdotool");
    const CommandResult result = RunCommand(arguments, kCallTimeoutMs);
    // The output is handed over even when the call failed, so a caller that needs valid text must
    // check the result.
    if (output)
        *output = result.output;
    return result.finished && result.status == 0;
}

// The first visible window of `pid` with a matching title, or 0.
unsigned long FindWindow(pid_t pid, const std::string& title)
{
    std::string output;
    // --all: the process and the title must both match.
    Run({"search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name", title},
        &output);
    std::istringstream ids(output);
    unsigned long window = 0;
    // The search may print several ids; only the first is taken. With no output the extraction
    // fails and window stays 0.
    ids >> window;
    return window;
}

bool Focus(unsigned long window)
{
    return Run({"windowfocus", "--sync", std::to_string(window)});
}

}  // namespace

bool Available()
{
    return Run({"getmouselocation"});
}

unsigned long WaitForWindow(pid_t pid, const std::string& title, long timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const unsigned long window = FindWindow(pid, title);
        if (window != 0)
            return window;
        // The clock is checked only after a search, so even a timeout of 0 gets one try, and the
        // wait can overrun by the length of a search.
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool WaitForWindowGone(pid_t pid, const std::string& title, long timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (FindWindow(pid, title) != 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

unsigned long ActiveWindow()
{
    std::string output;
    if (!Run({"getactivewindow"}, &output))
        return 0;
    std::istringstream id(output);
    unsigned long window = 0;
    id >> window;
    return window;
}

bool Keys(unsigned long window, const std::vector<std::string>& keys)
{
    // Modifiers that are held down would otherwise combine with the keys sent.
    std::vector<std::string> arguments = {"key", "--clearmodifiers"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    // When focusing fails, the keys are not sent, as they would land in whichever window has the
    // focus.
    return Focus(window) && Run(arguments);
}

bool Type(unsigned long window, const std::string& text)
{
    return Focus(window) && Run({"type", "--delay", "4", text});
}

std::string WindowName(unsigned long window)
{
    std::string output;
    if (!Run({"getwindowname", std::to_string(window)}, &output))
        return std::string();
    // xdotool ends the title with a newline, which would spoil an exact comparison.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

bool MoveTo(unsigned long window, int x, int y)
{
    // With --sync the call waits for the pointer to move, so that a following press happens at the
    // new position.
    return Run({"mousemove", "--sync", "--window", std::to_string(window), std::to_string(x),
                std::to_string(y)});
}

// The button stays down after this call until Release, so MoveTo calls in between make a drag.
bool Press(int button)
{
    return Run({"mousedown", std::to_string(button)});
}

bool Release(int button)
{
    return Run({"mouseup", std::to_string(button)});
}

bool Click(int button)
{
    return Run({"click", std::to_string(button)});
}

}  // namespace xdo
