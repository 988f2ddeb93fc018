// A growing array that never copies what it holds and never reserves more
// than one block ahead: per-motion data of a program of any length costs
// what it holds, not up to twice that as a doubling vector would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "check/block_memory.h"

namespace kinecalc::check {

template <typename T, std::size_t BlockSize = 65536>
class ChunkedStore {
    // A block's elements live in raw memory and are written by assignment.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    void PushBack(const T& value) {
        if (size_ == blocks_.size() * BlockSize) {
            Block block(static_cast<T*>(AllocateBlock(kBlockBytes)));
            blocks_.push_back(std::move(block));
        }
        blocks_[size_ / BlockSize][size_ % BlockSize] = value;
        ++size_;
    }

    // The first `count` of values, in order. Where the whole array fits in
    // the last block it goes in one copy of a known size (what lies past
    // `count` is written over later).
    template <std::size_t N>
    void Append(const T (&values)[N], std::size_t count) {
        if (blocks_.size() * BlockSize - size_ < N) {
            for (std::size_t n = 0; n < count; ++n) PushBack(values[n]);
            return;
        }
        std::memcpy(&blocks_[size_ / BlockSize][size_ % BlockSize], values, sizeof values);
        size_ += count;
    }

    T& operator[](std::uint64_t index) { return blocks_[index / BlockSize][index % BlockSize]; }
    const T& operator[](std::uint64_t index) const { return blocks_[index / BlockSize][index % BlockSize]; }

    std::uint64_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    void Clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
        released_ = 0;
    }

    // Frees the blocks that hold only elements before index, for a walk
    // that reads the store once from its start: those elements are gone.
    void ReleaseBefore(std::uint64_t index) {
        for (; released_ < index / BlockSize && released_ < blocks_.size(); ++released_) blocks_[released_].reset();
    }

    // Bytes held, the block table included.
    std::uint64_t MemoryBytes() const {
        return (blocks_.size() - released_) * BlockSize * sizeof(T) + blocks_.capacity() * sizeof(blocks_[0]);
    }

private:
    static constexpr std::size_t kBlockBytes = BlockSize * sizeof(T);
    struct BlockRelease {
        void operator()(T* block) const noexcept { FreeBlock(block, kBlockBytes); }
    };
    using Block = std::unique_ptr<T[], BlockRelease>;

    std::vector<Block> blocks_;
    std::uint64_t size_ = 0;
    std::size_t released_ = 0;  // blocks freed from the front
};

// A store in blocks of about 2 MB, the size a huge page takes
// (check/block_memory.h): for the per-motion data a long program fills.
template <typename T>
using HugeBlockStore = ChunkedStore<T, kHugePageBytes / sizeof(T)>;

}  // namespace kinecalc::check
