#ifndef PITMAZE_FUZZ_FUZZ_CHECK_H
#define PITMAZE_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

// A property that every input must keep. A broken one prints where and
// what, then aborts, which libFuzzer records as a crash with its input.
[[noreturn]] inline void FuzzFail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFail(__FILE__, __LINE__, #condition);                                              \
    } while (false)

#endif
