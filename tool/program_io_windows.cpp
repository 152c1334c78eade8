/*
 * Hands the tool its arguments as UTF-8 and switches its standard streams to binary on Windows.
 */
#include "tool/program_io.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        // The length leaves out the terminator, so the size asked for first does too: "abc" gives
        // 3 for both.
        const int length = static_cast<int>(wcslen(wide[i]));
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], length, nullptr, 0, nullptr,
                                             nullptr);
        std::string text(static_cast<size_t>(size), '\0');
        // An empty argument has size 0 and stays in the list as an empty string.
        if (size > 0)
            (void)WideCharToMultiByte(CP_UTF8, 0, wide[i], length, &text[0], size, nullptr,
                                      nullptr);
        arguments.push_back(text);
    }
    // One free covers the array and the strings in it.
    LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams()
{
    (void)_setmode(_fileno(stdin), _O_BINARY);
    (void)_setmode(_fileno(stdout), _O_BINARY);
    (void)_setmode(_fileno(stderr), _O_BINARY);
}
