// Hosts on Linux always install their backend (Qt or headless).
#include "module/DefaultBackend.h"

namespace module {

std::unique_ptr<forms::Backend> makeDefaultBackend() {
    return nullptr;
}

} // namespace module
