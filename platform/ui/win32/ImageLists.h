// Image lists made from picture groups, for the toolbar and the tree view.
#pragma once

#include "Dpi.h"
#include "Native.h"

#include <memory>
#include <string>
#include <type_traits>

namespace win32forms {

struct ImageListDeleter {
    void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
};
using ImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

// The group's pictures in its order, each the size of the first one (or of fallback when that one
// cannot be read) at the screen's resolution; a picture that cannot be read is an empty one, so that
// the numbers stay the group's. Nothing for bytes that are not a picture group.
ImageList imageListFrom(const std::string& group, SIZE fallback, int dotsPerInch = dpi::screen());

} // namespace win32forms
