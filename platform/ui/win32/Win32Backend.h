// The native Windows backend of the forms layer: real windows and common controls, so that the
// suite's sibling modules can work on them by handle (SendMessageA, FindWindowExA, SetWindowLongA).
//
// What a program sees, alike with the headless and Qt backends:
// - Outer sizes count a fixed frame of 3-pixel borders and a 30-pixel caption bar (the client area of
//   an 800 × 600 window is 794 × 567), whatever frame the system draws. A window reports Kind::Frame.
// - Fonts are sized as on a 96-dpi screen.
// - Events fire for what the user does, not for changes made by code, except where
//   forms::TreeView::selectNode and forms::TabControl::setCurrentPage say so.
// - Handles are the HWNDs; controls of a destroyed window read as empty.
// - showModal() runs a nested message loop until the window is destroyed, with only its owner (the
//   window whose handler showed it) disabled. Window procedures are the system's: the close box and
//   forms::requestClose send WM_CLOSE to whatever procedure SetWindowLongA installed.
// - A window opens centred on its owner, or on the screen without one, and never off the screen.
#pragma once

#include "forms/Forms.h"

#include <memory>

std::unique_ptr<forms::Backend> makeWin32Backend();
