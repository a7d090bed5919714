// Drawing files: loading and saving a planning-like DXF of about 100 MB (TZ_BENCH_DXF_MB),
// against a plain scan that only splits the file into lines (the floor of any reader)
// and against ezdxf.readfile of the same file, timed in the same run. Reports MB/s, the
// peak memory of a load (in a child process, so nothing else counts) and the ratios.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "bench/dxf_planning_drawing.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"

namespace {

struct Fixture {
  std::string path, saved;
  double megabytes = 0;
  double scanSeconds = 0, loadSeconds = 0;
};

Fixture& fixture() {
  static Fixture f = [] {
    Fixture x;
    const char* dir = std::getenv("TMPDIR");
    const std::string base = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/tz_bench_dxf_" +
                             std::to_string(getpid());
    x.path = base + ".dxf";
    x.saved = base + "_saved.dxf";
    const char* mb = std::getenv("TZ_BENCH_DXF_MB");
    const std::size_t bytes = writePlanningDxf(x.path, mb != nullptr ? std::strtoul(mb, nullptr, 10) : 100);
    x.megabytes = static_cast<double>(bytes) / (1 << 20);
    std::atexit([] {
      std::remove(fixture().path.c_str());
      std::remove(fixture().saved.c_str());
    });
    return x;
  }();
  return f;
}

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Splits the file into lines and touches each: what every reader must do at the least.
void BM_PlainLineScan(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::FILE* in = std::fopen(f.path.c_str(), "rb");
    std::vector<char> buf(4 << 20);
    std::size_t lines = 0, carry = 0, n;
    while ((n = std::fread(buf.data() + carry, 1, buf.size() - carry, in)) > 0) {
      const char* p = buf.data();
      const char* end = buf.data() + carry + n;
      while (const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
        ++lines;
        p = nl + 1;
      }
      carry = static_cast<std::size_t>(end - p);
      std::memmove(buf.data(), p, carry);
    }
    std::fclose(in);
    benchmark::DoNotOptimize(lines);
    f.scanSeconds = seconds(t0);
  }
  state.counters["MB/s"] = benchmark::Counter(f.megabytes * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["file_MB"] = f.megabytes;
}

void BM_Load(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    AcDbDatabase db(false);
    if (db.readDwgFile(f.path.c_str()) != Acad::eOk) state.SkipWithError(db.lastFileError().c_str());
    f.loadSeconds = seconds(t0);
    state.SetIterationTime(f.loadSeconds);   // the database goes outside the measure
  }
  state.counters["MB/s"] = benchmark::Counter(f.megabytes * state.iterations(), benchmark::Counter::kIsRate);
  if (f.scanSeconds > 0) state.counters["x_plain_scan"] = f.loadSeconds / f.scanSeconds;
}

// The peak memory of one load, in a child that does nothing else.
void BM_LoadPeakMemory(benchmark::State& state) {
  Fixture& f = fixture();
  double peakMb = 0;
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      AcDbDatabase* db = new AcDbDatabase(false);
      const bool ok = db->readDwgFile(fixture().path.c_str()) == Acad::eOk;
      _exit(ok ? 0 : 1);   // the peak is reached; freeing it would not lower it
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the load failed in the child");
    peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  }
  state.counters["peak_MB"] = peakMb;
  state.counters["x_file_size"] = peakMb / f.megabytes;
}

void BM_Save(benchmark::State& state) {
  Fixture& f = fixture();
  AcDbDatabase db(false);
  if (db.readDwgFile(f.path.c_str()) != Acad::eOk) {
    state.SkipWithError(db.lastFileError().c_str());
    return;
  }
  for (auto _ : state)
    if (db.saveAs(f.saved.c_str()) != Acad::eOk) state.SkipWithError(db.lastFileError().c_str());
  state.counters["MB/s"] = benchmark::Counter(f.megabytes * state.iterations(), benchmark::Counter::kIsRate);
}

// ezdxf.readfile of the same file, timed inside Python; skipped without ezdxf.
void BM_EzdxfReadfile(benchmark::State& state) {
  Fixture& f = fixture();
  double ezdxfSeconds = 0;
  for (auto _ : state) {
    const std::string cmd =
        "/usr/bin/python3 -c \"import sys, time, ezdxf; t = time.perf_counter(); ezdxf.readfile(sys.argv[1]); "
        "print(time.perf_counter() - t)\" '" + f.path + "' 2>/dev/null";
    std::FILE* p = popen(cmd.c_str(), "r");
    char buf[64] = {0};
    const bool got = p != nullptr && std::fgets(buf, sizeof buf, p) != nullptr;
    if (p != nullptr) pclose(p);
    if (!got) {
      state.SkipWithError("/usr/bin/python3 with ezdxf is not available");
      return;
    }
    ezdxfSeconds = std::atof(buf);
    state.SetIterationTime(ezdxfSeconds);
  }
  state.counters["MB/s"] = f.megabytes / ezdxfSeconds;
  if (f.loadSeconds > 0) state.counters["x_tzprint_load"] = ezdxfSeconds / f.loadSeconds;
}

}  // namespace

BENCHMARK(BM_PlainLineScan)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_LoadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_EzdxfReadfile)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

BENCHMARK_MAIN();
