#include "Frame.h"

#include "Window.h"

namespace win32forms {

Frame::Frame(const Context& c) : ControlBase(c, createPanel(c, WS_EX_STATICEDGE)) {}

} // namespace win32forms
