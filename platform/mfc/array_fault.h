#pragma once
// An element access outside an array has no element to return: it is a programming error,
// reported on stderr and ended at once (as a failed check would) rather than left to read
// unowned memory.

namespace tz {

[[noreturn]] void arrayIndexFault(const char* arrayName, long long index, long long size);

} // namespace tz
