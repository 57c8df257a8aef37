#pragma once
// Start-up measurement for bench/StartupBench: when PLODVEX_FIRST_FRAME is set, the moment the window's first
// frame has been painted is written to standard output, in nanoseconds of the system's monotonic clock, on a line of
// its own. Then follow, one to a line: the process's processor time at that moment, the moment the work queued
// behind the first frame is done (what the window sets up after it), and the processor time then, all in
// nanoseconds.

class QWidget;

void reportFirstFrame(QWidget* window);
