/*
 * Prints the array name, index and half-open bound to stderr, then aborts without returning.
 */
#include "platform/mfc/array_fault.h"

#include <cstdio>
#include <cstdlib>

namespace tz {

void arrayIndexFault(const char* arrayName, long long index, long long size)
{
    std::fprintf(stderr, "%s: index %lld outside [0, %lld)\n", arrayName, index, size);
    std::abort();
}

} // namespace tz
