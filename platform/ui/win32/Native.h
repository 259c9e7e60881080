// The system's declarations, after the forms layer's: its message constants carry the same names
// as the system's macros, which would otherwise rewrite them.
#pragma once

#include "forms/Forms.h"

#include <windows.h>

#include <commctrl.h>
