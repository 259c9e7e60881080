#include "printing/PrintState.h"

#include "printing/PreviewHost.h"
#include "printing/PrintSettingsController.h"

namespace printing {

PrintState& state() {
    // Its windows go with printing::unload, while their backend exists; what is left is plain data.
    static PrintState instance;
    return instance;
}

} // namespace printing
