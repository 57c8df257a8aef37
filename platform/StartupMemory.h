#pragma once
// Start-up makes a few megabytes of new memory one page at a time, and where the first touch of a page is dear
// (in virtual machines it costs ten microseconds and more, against one microsecond a page when many pages are
// filled in one call) that is a good part of the time to the first frame. reserveStartupMemory fills that much
// of the heap in one call and keeps it, so that what the window makes before its first frame lands in pages that
// are there already. Without the C library's and the kernel's means for it, it does nothing and answers false.

#include <cstddef>

bool reserveStartupMemory(std::size_t bytes);
