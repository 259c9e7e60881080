#include "suite/SiblingLibrary.h"

#include <cstddef>
#include <dlfcn.h>
#include <vector>

namespace suite {

namespace {

// The folders the main program searches for its libraries (its RUNPATH among them), then the
// folder of the object holding this code.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders;
    if (void* program = dlopen(nullptr, RTLD_NOW)) {
        Dl_serinfo size{};
        if (dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0) {
            std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
            auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
            *info = size;
            if (dlinfo(program, RTLD_DI_SERINFO, info) == 0)
                for (unsigned i = 0; i < info->dls_cnt; ++i)
                    folders.push_back(info->dls_serpath[i].dls_name);
        }
        dlclose(program);
    }
    if (const std::string own = ownFolder(); !own.empty()) folders.push_back(own);
    return folders;
}

} // namespace

std::string ownFolder() {
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &self) || !self.dli_fname) return {};
    const std::string path = self.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string libraryFile(std::string_view sibling) {
    std::string stem(sibling);
    for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (stem.ends_with(".dll")) stem.resize(stem.size() - 4);
    return stem + ".so";
}

void* openLibrary(const std::string& file, std::string& error) {
    if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    error = dlerror();
    if (file.find('/') != std::string::npos) return nullptr;
    // A dlopen that a sanitizer runtime intercepts searches from the runtime, without our RUNPATH:
    // look in the same folders ourselves.
    for (const std::string& folder : searchFolders())
        if (void* library = dlopen((folder + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    return nullptr;
}

void* openSibling(std::string_view sibling, std::string& error) {
    return openLibrary(libraryFile(sibling), error);
}

void* findFunction(void* library, const char* gbkName) {
    return dlsym(library, gbkName);
}

void closeLibrary(void* library) {
    dlclose(library);
}

} // namespace suite
