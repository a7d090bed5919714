#include "platform/dxf/dxf_threads.h"

#include <cstdlib>
#include <thread>

unsigned dxfThreads() {
  const char* v = std::getenv("TZPRINT_THREADS");
  if (v != nullptr && *v != '\0') {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end != v && *end == '\0' && n >= 1) return n > 64 ? 64u : static_cast<unsigned>(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores > 64 ? 64 : cores;
}
