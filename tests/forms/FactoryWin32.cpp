#include "Backends.h"

#include "win32/Win32Backend.h"

BackendFactory nativeBackendFactory() {
    return {"win32", [] { return makeWin32Backend(); }};
}
