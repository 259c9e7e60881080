#include "Backends.h"

#include "win32/Win32Backend.h"

// The list-like kinds, tab control, toolbar, splitter and pictures come in their own files later.
BackendFactory nativeBackendFactory() {
    using forms::Kind;
    return {"win32",
            [] { return makeWin32Backend(); },
            {Kind::ImageButton, Kind::GraphicButton, Kind::ListView, Kind::TreeView, Kind::CheckListBox,
             Kind::TabControl, Kind::ToolBar, Kind::Splitter, Kind::PictureBox}};
}
