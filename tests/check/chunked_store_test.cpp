// The per-motion stores: what goes in comes out across block boundaries,
// whichever memory the blocks come from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "check/block_memory.h"
#include "check/chunked_store.h"

namespace kinecalc::check {
namespace {

// 24 bytes, which do not divide a 2 MB block: the plot's element size.
struct Element {
    std::uint64_t index;
    float values[4];
};

TEST(ChunkedStore, HugeBlocksKeepEveryElementAcrossBlocksAndReleases) {
    HugeBlockStore<Element> store;
    constexpr std::uint64_t kPerBlock = kHugePageBytes / sizeof(Element);
    const std::uint64_t count = 2 * kPerBlock + kPerBlock / 2;
    for (std::uint64_t n = 0; n < count; ++n)
        store.PushBack({n, {static_cast<float>(n % 7), 1, 2, static_cast<float>(n % 3)}});
    ASSERT_EQ(store.Size(), count);
    for (std::uint64_t n : {std::uint64_t{0}, kPerBlock - 1, kPerBlock, 2 * kPerBlock, count - 1}) {
        EXPECT_EQ(store[n].index, n);
        EXPECT_EQ(store[n].values[3], static_cast<float>(n % 3));
    }
    const std::uint64_t held = store.MemoryBytes();
    EXPECT_GE(held, 3 * kPerBlock * sizeof(Element));

    // The walk frees what it passed; the rest stays readable.
    store.ReleaseBefore(kPerBlock + 1);
    EXPECT_EQ(store.MemoryBytes(), held - kPerBlock * sizeof(Element));
    for (std::uint64_t n = kPerBlock + 1; n < count; n += 9973) EXPECT_EQ(store[n].index, n);

    store.Clear();
    EXPECT_TRUE(store.Empty());
    store.PushBack({42, {}});
    EXPECT_EQ(store[0].index, 42u);
}

// Runs of any length up to the array's, across block boundaries: in one
// copy where the whole array fits, one by one where it does not.
TEST(ChunkedStore, AppendedRunsReadBackInOrder) {
    ChunkedStore<std::uint8_t, 16> store;
    std::vector<std::uint8_t> expected;
    std::uint8_t run[5];
    for (int n = 0; n < 200; ++n) {
        const std::size_t count = 1 + static_cast<std::size_t>(n * 7 % 5);
        for (std::size_t c = 0; c < 5; ++c) run[c] = static_cast<std::uint8_t>(c < count ? n + c : 0xEE);
        store.Append(run, count);
        expected.insert(expected.end(), run, run + count);
    }
    ASSERT_EQ(store.Size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) ASSERT_EQ(store[n], expected[n]) << n;
}

// Whole 2 MB pages and blocks just short of them, ordinary sizes and sizes
// too far short: every byte writable, and given back without complaint.
TEST(BlockMemory, EverySizeIsUsableAndHugeOnesAreAlignedForHugePages) {
    const std::size_t sizes[] = {1, 4096, kHugePageBytes / 2, kHugePageBytes - 24, kHugePageBytes - 100000,
                                 kHugePageBytes, 2 * kHugePageBytes};
    for (const std::size_t size : sizes) {
        void* block = AllocateBlock(size);
        ASSERT_NE(block, nullptr) << size;
        std::memset(block, 0x5A, size);
        EXPECT_EQ(static_cast<unsigned char*>(block)[size - 1], 0x5A) << size;
#if defined(__linux__)
        if (size % kHugePageBytes == 0 || size == kHugePageBytes - 24) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBytes, 0u) << size;
        }
#endif
        FreeBlock(block, size);
    }
    FreeBlock(nullptr, kHugePageBytes);
}

}  // namespace
}  // namespace kinecalc::check
