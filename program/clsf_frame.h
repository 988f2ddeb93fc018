// How a CLSF file's MSYS is taken: the motions as written (in the machine
// coordinate system the file was made for), or carried into the absolute
// frame the MSYS describes.
#pragma once

#include <cstdint>

namespace kinecalc {

enum class ClsfFrame : std::uint8_t { AsWritten, Absolute };

}  // namespace kinecalc
