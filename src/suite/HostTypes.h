#pragma once

#include <cstdint>

// The suite's "32-bit integers" that carry a connection, a window handle or an address: 32 bits wide
// in the Windows DLL, pointer-sized in the 64-bit Linux build, so one alias says which.
using HostInt = std::intptr_t;
