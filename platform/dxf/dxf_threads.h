#pragma once

// How many threads drawing files are read and written with: TZPRINT_THREADS when set to
// a number (1 forces one thread), else the cores the process may use (at most 64).
unsigned dxfThreads();
