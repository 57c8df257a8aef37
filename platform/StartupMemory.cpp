#include "platform/StartupMemory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

bool reserveStartupMemory(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    // Blocks up to twice the reserve (the window's pictures among them) come from the heap too, and freed memory
    // goes back to the system only above four times the reserve.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * bytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * bytes));
    auto* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return false;
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    // An older kernel refuses the advice, and the pages come one by one as before.
    const bool filled = end > start && madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0;
    std::free(block);
    return filled;
#else
    (void)bytes;
    return false;
#endif
}
