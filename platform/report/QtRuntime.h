// Drawing text needs a Qt application object: the Qt backend has one; elsewhere (the headless
// backend, tools) one is made on the offscreen platform.
#pragma once

namespace report {

// False when the process already has a Qt application that cannot draw (a console-only one).
bool ensureGuiApplication();

} // namespace report
