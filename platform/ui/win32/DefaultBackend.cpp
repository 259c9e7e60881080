// The module library's default backend on Windows: the native windows.
#include "module/DefaultBackend.h"
#include "Win32Backend.h"

namespace module {

std::unique_ptr<forms::Backend> makeDefaultBackend() {
    return makeWin32Backend();
}

} // namespace module
