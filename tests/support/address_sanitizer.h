#ifndef PITMAZE_TESTS_SUPPORT_ADDRESS_SANITIZER_H
#define PITMAZE_TESTS_SUPPORT_ADDRESS_SANITIZER_H

// Whether this build runs under AddressSanitizer, which reserves terabytes
// of address space up front: no limit on the address space can be combined
// with it. GCC says so with __SANITIZE_ADDRESS__, clang (before 16) only
// through __has_feature.
inline bool UnderAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

#endif
