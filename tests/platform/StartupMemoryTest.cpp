// The start-up reserve fills the heap in one call, and blocks made afterwards land in pages that are there already.
#include "platform/StartupMemory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Page faults while a new block of `bytes` is written once, page by page.
long faultsOfNewBlock(std::size_t bytes) {
    const long before = minorFaults();
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    for (std::size_t offset = 0; offset < bytes; offset += 4096)
        block[offset] = 1;
    const long faults = minorFaults() - before;
    std::free(const_cast<char*>(block));
    return faults;
}
} // namespace

TEST(StartupMemory, BlocksMadeAfterTheReserveFindTheirPagesThere) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings its own allocator";
#endif
    // Without the reserve a new megabyte comes page by page.
    EXPECT_GT(faultsOfNewBlock(1 << 20), 200);
    if (!reserveStartupMemory(4 << 20))
        GTEST_SKIP() << "this kernel cannot fill pages in advance";
    EXPECT_LT(faultsOfNewBlock(1 << 20), 16);
    EXPECT_LT(faultsOfNewBlock(3 << 20), 16);
}
