// PNG files from pixels in memory, with zlib: the one encoder of the Windows build, for page pictures
// and window pictures alike.
#pragma once

#include <cstdint>
#include <string>

namespace png {

// Rows of 32-bit pixels, blue, green, red and an unused byte (a top-down DIB section), `stride` bytes
// apart. An opaque RGB picture; empty on failure.
std::string encodeBgrx(const std::uint8_t* pixels, int width, int height, int stride);

} // namespace png
