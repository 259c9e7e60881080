// Loading the module library by the file name the host is given, and finding its exports.
#pragma once

#include <string>

namespace host {

// nullptr when it cannot be loaded, with the system's reason in error.
void* loadLibrary(const std::string& file, std::string& error);
// The export under that name (GBK bytes); nullptr when there is none.
void* findExport(void* library, const char* name);
void unloadLibrary(void* library);

} // namespace host
