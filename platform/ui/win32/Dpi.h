// The screen's resolution against the 96 dots per inch the form tables are laid out for. The backend
// turns design pixels into the screen's at every geometry call and back, so that the module places
// and reads its controls in design pixels whatever the resolution, as it does on Qt at any device
// pixel ratio; fonts are sized for the screen's resolution.
#pragma once

#include "forms/Forms.h"

namespace win32forms::dpi {

// The screen's dots per inch, read once (the program declares itself aware of it).
int screen();
// At the screen's resolution, or at the one given.
int toScreen(int designPixels, int dotsPerInch = screen());
int toDesign(int screenPixels, int dotsPerInch = screen());
forms::Rect toScreen(const forms::Rect&, int dotsPerInch = screen());
forms::Rect toDesign(const forms::Rect&, int dotsPerInch = screen());

} // namespace win32forms::dpi
