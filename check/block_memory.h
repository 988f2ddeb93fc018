// Memory for the blocks of the per-motion stores. A program of a million
// motions fills some fifty megabytes of them, and on Linux each 4 KB page of
// that costs a page fault on first touch: about twelve thousand faults, and
// on a virtual machine a sixth of a check's time. A block of whole 2 MB
// pages is therefore mapped on a 2 MB boundary and offered to the kernel's
// transparent huge pages (one fault for each 2 MB where the system allows
// them); any other block, and every block elsewhere, comes from the
// ordinary allocator.
#pragma once

#include <cstddef>

namespace kinecalc::check {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Uninitialised memory for `bytes`, aligned for any type; throws
// std::bad_alloc when there is none.
void* AllocateBlock(std::size_t bytes);

// Gives back a block from AllocateBlock of the same size.
void FreeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace kinecalc::check
