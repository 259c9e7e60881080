#include "suite/SiblingLibrary.h"

#include <windows.h>

namespace suite {

std::string libraryFile(std::string_view sibling) {
    std::string file(sibling);
    if (file.find('.') == std::string::npos) file += ".dll";
    return file;
}

void* openLibrary(const std::string& file, std::string& error) {
    HMODULE library = LoadLibraryA(file.c_str());
    if (!library) error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}

void* openSibling(std::string_view sibling, std::string& error) {
    const std::string file = libraryFile(sibling);
    if (void* library = openLibrary(ownFolder() + "\\" + file, error)) return library;
    return openLibrary(file, error);
}

void* findFunction(void* library, const char* gbkName) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), gbkName));
}

void closeLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

std::string ownFolder() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&ownFolder), &self))
        return {};
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(self, path, MAX_PATH);
    if (n == 0 || n == MAX_PATH) return {};
    std::string folder(path, n);
    const auto slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

} // namespace suite
