// Loading a sibling library of the suite by the name the suite writes for it.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// The file that stands for a sibling on this platform. On Linux: the sibling's name as the suite
// writes it ("BASE_SERVICES.dll", "help_viewer") lowercased, with ".so" in place of ".dll", so that
// both spellings of a sibling reach one file. On Windows: the name as written (file names there
// ignore case), with ".dll" added when it has no extension.
std::string libraryFile(std::string_view sibling);

// The sibling's library; nullptr when it cannot be loaded, with the reason in error. Linux: as the
// calling program finds it by bare file name, then in the folder of this code. Windows: from the
// folder of the module first, then by the system's search.
void* openSibling(std::string_view sibling, std::string& error);

// A library by the file name or path given, as the system finds it; on Linux a bare name also in the
// folders of the main program's search path and of this code. nullptr when it cannot be loaded, with
// the reason in error.
void* openLibrary(const std::string& file, std::string& error);

// The function the library exports under that name (its GBK bytes); nullptr when there is none.
void* findFunction(void* library, const char* gbkName);

// Gives back a library that openSibling or openLibrary loaded.
void closeLibrary(void* library);

// The folder of the library (or program) that holds this code; empty when it cannot be told.
std::string ownFolder();

} // namespace suite
