// Windows bitmap files as DISPLAYBITMAP takes them: read whole through the file seam and
// checked here, so that every host draws only a picture whose headers, colour table and pixels
// lie inside the bytes read. The size field of the file header is never used.
#pragma once
#include <cstddef>
#include <string>

#include "interp/status.h"
#include "platform/drawing_api.h"

namespace tavrin {

// The largest file read; a larger one gives ERR_NO_BUFFER_MEMORY.
inline constexpr long BITMAP_FILE_MAX = 64L * 1024 * 1024;

// Checks file.bytes as a whole bitmap file and fills the other fields from its headers.
// STATUS_OK, or ERR_NOT_BITMAP for anything the drawing could not take safely: no "BM", short or
// unknown headers, planes other than 1, bit counts other than 1, 4, 8, 16, 24 and 32, a
// compression that does not go with the bit count, a width or height of 0 or above 32767, a
// colour table larger than the bit count allows or outside the file, pixels that do not fit
// between the pixel offset and the end of the file.
StatusCode CheckBitmapBytes(BitmapFile& file);

// Reads the named file (the current directory's for a bare name) and checks it. ERR_DOS when it
// cannot be opened or nothing can be read from it, ERR_NOT_BITMAP when it does not begin with
// "BM" or fails the checks, ERR_NO_BUFFER_MEMORY when it is larger than BITMAP_FILE_MAX.
StatusCode ReadBitmapFile(const std::string& name, BitmapFile& file);

} // namespace tavrin
