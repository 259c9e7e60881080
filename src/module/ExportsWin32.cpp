// The Windows DLL's entry point. It runs under the system's loader lock, where loading a library or
// waiting for a window can deadlock: it makes nothing, and at FreeLibrary releases the module's own
// state without calling another library. At process exit it leaves everything to the system.
#include "base/Module.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        try {
            module::unload(module::Unloading::insideLoader);
        } catch (...) {
        }
    }
    return TRUE;
}
