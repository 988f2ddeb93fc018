#include "check/block_memory.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kinecalc::check {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
namespace {

// Whole 2 MB pages, or at most a 64th short of them: a store whose element
// size does not divide 2 MB fills its pages as far as whole elements go.
std::size_t MappedBytes(std::size_t bytes) {
    const std::size_t pages = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    return bytes > 0 && pages - bytes <= pages / 64 ? pages : 0;
}

}  // namespace
#endif

void* AllocateBlock(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (const std::size_t pages = MappedBytes(bytes); pages != 0) {
        // Map one page more than asked and keep the 2 MB-aligned part: a huge
        // page needs both its start and its end inside the mapping.
        void* mapped = mmap(nullptr, pages + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(std::uintptr_t{kHugePageBytes} - 1);
        if (aligned > start) munmap(mapped, aligned - start);
        const std::uintptr_t tail = start + pages + kHugePageBytes - (aligned + pages);
        if (tail > 0) munmap(reinterpret_cast<void*>(aligned + pages), tail);
        // Only advice: where huge pages are off, the block has ordinary ones.
        madvise(reinterpret_cast<void*>(aligned), pages, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }
#endif
    return ::operator new(bytes);
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (const std::size_t pages = MappedBytes(bytes); pages != 0) {
        munmap(block, pages);
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace kinecalc::check
