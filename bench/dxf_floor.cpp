/*
 * Times a bare parse of a text drawing file. dxfFloorScan maps the file, cuts it into parts that
 * begin at a 0 group, and runs scan over them, in the calling thread for one part or on one
 * std::thread per part. Each scan writes just to its own Part, so no locks are needed; the sums
 * and record counts are added up after the joins, before the mapping goes away.
 */
#include "bench/dxf_floor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// What a reader that builds objects needs at least per entity.
struct FloorRecord {
  // Both views point into the mapped file and hold no copy, so they must not be read after munmap.
  std::string_view kind, layer;
  std::uint64_t handle = 0;
  double first[4] = {0, 0, 0, 0};
  int numbers = 0;
};

bool isReal(int c) {
  return (c >= 10 && c < 60) || (c >= 110 && c < 150) || (c >= 210 && c < 240) || (c >= 1010 && c < 1060);
}
bool isInteger(int c) {
  return (c >= 60 && c < 100) || (c >= 160 && c < 180) || (c >= 270 && c < 290) || (c >= 370 && c < 390) ||
         (c >= 400 && c < 410) || (c >= 420 && c < 430) || (c >= 440 && c < 460) || (c >= 1060 && c < 1072);
}

struct Part {
  const char* begin;
  const char* end;
  double sum = 0;
  std::vector<std::unique_ptr<FloorRecord>> records;
};

void scan(Part& part, bool records) {
  const char* p = part.begin;
  const char* end = part.end;
  double sum = 0;
  FloorRecord* rec = nullptr;
  auto line = [&](std::string_view& out) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = nl != nullptr ? nl : end;
    std::size_t len = static_cast<std::size_t>(stop - p);
    if (len > 0 && p[len - 1] == '\r') --len;
    out = std::string_view(p, len);
    p = nl != nullptr ? nl + 1 : end;
  };
  while (p < end) {
    std::string_view codeLine, value;
    line(codeLine);
    line(value);
    const char* c = codeLine.data();
    const char* ce = c + codeLine.size();
    while (c < ce && *c == ' ') ++c;
    // code stays 0 when the line holds no number, so such a pair is treated as a 0 group.
    // from_chars does not skip blanks, hence the loop before it.
    int code = 0;
    std::from_chars(c, ce, code);
    if (isReal(code)) {
      double v = 0;
      std::from_chars(value.data(), value.data() + value.size(), v);
      sum += v;
      if (rec != nullptr && rec->numbers < 4) rec->first[rec->numbers++] = v;
    } else if (isInteger(code)) {
      long long v = 0;
      std::from_chars(value.data(), value.data() + value.size(), v);
      sum += static_cast<double>(v);
    } else if (records) {
      if (code == 0) {
        part.records.emplace_back(new FloorRecord);
        rec = part.records.back().get();
        rec->kind = value;
      } else if (rec != nullptr && code == 8) {
        rec->layer = value;
      } else if (rec != nullptr && code == 5) {
        std::from_chars(value.data(), value.data() + value.size(), rec->handle, 16);
      }
    }
  }
  part.sum = sum;
}

}  // namespace

double dxfFloorScan(const char* path, unsigned threads, bool records, double& checksum) {
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_size == 0) {
    ::close(fd);
    return -1;
  }
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return -1;
  ::madvise(map, size, MADV_SEQUENTIAL);
  const char* data = static_cast<const char*>(map);
  const char* end = data + size;
  if (threads == 0) threads = 1;
  std::vector<Part> parts;
  const char* from = data;
  for (unsigned k = 1; k <= threads; ++k) {
    const char* to = end;
    if (k < threads) {
      // For 1000 bytes and 4 threads the guesses are 250, 500 and 750. If the last cut already
      // lies past a guess, the guess moves up to it, so parts never overlap. Once no match is
      // left, the part runs to the end and the later ones are empty.
      const char* guess = data + size / threads * k;
      if (guess < from) guess = from;
      const void* at = ::memmem(guess, static_cast<std::size_t>(end - guess), "\n  0\n", 5);
      // The + 1 steps over the newline that ends the previous value, so the part begins on a code
      // line and scan keeps codes and values paired.
      to = at != nullptr ? static_cast<const char*>(at) + 1 : end;
    }
    parts.emplace_back();
    parts.back().begin = from;
    parts.back().end = to;
    from = to;
  }
  if (threads == 1) {
    scan(parts[0], records);
  } else {
    std::vector<std::thread> pool;
    for (Part& part : parts) pool.emplace_back(scan, std::ref(part), records);
    for (std::thread& t : pool) t.join();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  checksum = 0;
  // Floating-point sums round differently when grouped differently, so the checksum may vary
  // slightly with the thread count.
  for (const Part& part : parts) checksum += part.sum + static_cast<double>(part.records.size());
  ::munmap(map, size);
  return seconds;
}
