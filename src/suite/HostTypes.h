#pragma once

#include <cstdint>

// The suite's "32-bit integers" that carry a connection, a window handle or an address: 32 bits wide
// in the Windows DLL, pointer-sized in the 64-bit Linux build, so one alias says which.
using HostInt = std::intptr_t;

// The Windows API calling convention (the called function removes its arguments), on every function
// that crosses a library boundary of the suite: the module's exports, the sibling services, the
// stand-ins' exports, window procedures. A function or pointer type without it still compiles and
// then corrupts the caller's stack, so it is written everywhere, also where it changes nothing.
#if defined(_WIN32) && defined(__i386__)
#define SUITE_CALL __attribute__((stdcall))
#else
#define SUITE_CALL
#endif
