// The host program's texts at the system's edge. Inside, every option is UTF-8; on Windows the
// command line is read as the system holds it (UTF-16) and file names go to the narrow calls of
// the client library and the loader in the ANSI code page.
#pragma once

#include <string>
#include <vector>

namespace host {

// The program's arguments after its name, in UTF-8.
std::vector<std::string> commandLine(int argc, char** argv);

// A UTF-8 file name as the system's narrow calls (fopen, LoadLibraryA) take it; throws when the
// ANSI code page cannot write it.
std::string narrowFileName(const std::string& utf8);

// Standard output and error carry bytes as written: no CR is added before a LF.
void binaryStandardStreams();

} // namespace host
