#include "platform/dxf/dxf_threads.h"

#include <sched.h>
#include <cstdlib>
#include <thread>

unsigned dxfThreads() {
  const char* v = std::getenv("TZPRINT_THREADS");
  if (v != nullptr && *v != '\0') {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end != v && *end == '\0' && n >= 1) return n > 64 ? 64u : static_cast<unsigned>(n);
  }
  // The cores this process may run on (a container or taskset may give it fewer than
  // the machine has).
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    cores = static_cast<unsigned>(CPU_COUNT(&set));
  return cores == 0 ? 1 : cores > 64 ? 64 : cores;
}
