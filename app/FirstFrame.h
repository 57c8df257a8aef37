#pragma once
// Start-up measurement for bench/StartupBench: when PLODVEX_FIRST_FRAME is set, the moment the window's first
// frame has been painted is written to standard output, in nanoseconds of the system's monotonic clock.

class QWidget;

void reportFirstFrame(QWidget* window);
