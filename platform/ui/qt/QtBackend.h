// The Qt Widgets backend of the forms layer: real windows for the desktop demo and for pictures on
// the offscreen platform.
//
// What a program sees, alike with the headless backend:
// - Outer sizes count a fixed frame of 3-pixel borders and a 30-pixel caption bar (the client area of
//   an 800 × 600 window is 794 × 567), whatever frame the desktop draws, so layouts come out the same
//   everywhere. A window reports Kind::Frame.
// - Fonts are sized as on a 96-dpi screen; a missing design family falls back to a font with Chinese
//   glyphs.
// - Events fire for what the user does, not for changes made by code, except where
//   forms::TreeView::selectNode and forms::TabControl::setCurrentPage say so, and only when the
//   selection really changes. Typing stops at an edit box's limit; code may set longer texts.
// - Handles are numbers of our own, never reused; controls of a destroyed window read as empty.
// - showModal() runs a nested event loop until the window is destroyed, with the window's owner (the
//   window whose handler showed it) disabled; message boxes and the font dialog likewise. Nothing is
//   modal to the whole application: a window shown without a loop stays usable beside them. The close
//   box asks the window's procedure. Message boxes, the font dialog and pop-up menus ask the user.
// - A window opens centred on its owner, or on the screen without one, and never off the screen.
#pragma once

#include "forms/Forms.h"

#include <memory>

// Makes the application object when the process has none yet; argc and argv must outlive it.
std::unique_ptr<forms::Backend> makeQtBackend(int& argc, char** argv);
