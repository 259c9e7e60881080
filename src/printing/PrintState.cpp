#include "printing/PrintState.h"

#include "printing/PreviewHost.h"
#include "printing/PrintSettingsController.h"

namespace printing {

PrintState::PrintState() = default;
PrintState::~PrintState() = default;

void PrintState::abandonWindows() {
    static_cast<void>(settings.release());
    static_cast<void>(previewHost.release());
    static_cast<void>(时钟1.release());
}

} // namespace printing
