#include "printing/PrintState.h"

#include "printing/PreviewHost.h"
#include "printing/PrintSettingsController.h"

namespace printing {

PrintState& state() {
    // Never destroyed at exit: its windows must go while their backend exists (printing::unload).
    static auto* instance = new PrintState;
    return *instance;
}

} // namespace printing
