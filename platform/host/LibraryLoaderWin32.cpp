#include "LibraryLoader.h"

#include <windows.h>

namespace host {

void* loadLibrary(const std::string& file, std::string& error) {
    HMODULE library = LoadLibraryA(file.c_str());
    if (!library) error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* findExport(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void unloadLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

} // namespace host
