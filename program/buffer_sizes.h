// Sizes of the line reader's and the log writer's buffers. The fuzz build
// makes them tiny, so that inputs of a few hundred bytes cross buffer
// boundaries (a line carried over, a CR LF split, a line longer than the
// buffer) as often as large files do.
#pragma once

#include <cstddef>

namespace kinecalc {

#ifdef KINECALC_SMALL_BATCH_BUFFERS
inline constexpr std::size_t kReadBufferSize = 61;
inline constexpr std::size_t kWriteBufferSize = 97;
#else
inline constexpr std::size_t kReadBufferSize = 1 << 20;
inline constexpr std::size_t kWriteBufferSize = 1 << 20;
#endif

}  // namespace kinecalc
