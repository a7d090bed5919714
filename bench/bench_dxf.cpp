// Drawing files at 10, 72 and 300 MB (TZ_BENCH_DXF_SIZES="10,72,300"): planning drawings
// written by bench/dxf_planning_drawing, measured against the floors of any reader
// (bench/dxf_floor: mmap, memchr lines and from_chars numbers, on one thread and on all
// cores, without and with one heap record per entity) and against ezdxf when
// /usr/bin/python3 has it, all in the same run, so the ratios are measured, not quoted.
// Measured: the load and the save in this process, a load's peak memory (in a child that
// does nothing else), and the tzprint program itself: inspect (a load), convert (load and
// save) and compose of one sheet. A table of medians and ratios closes the run.
//
// TZ_BENCH_REPS (3): runs of each measure. TZ_BENCH_DIR ($TMPDIR or /tmp): where the
// drawings are written (and removed at the end). ezdxf runs only up to TZ_BENCH_EZDXF_MB
// (72) MB, each run cut off after TZ_BENCH_EZDXF_TIMEOUT (300) seconds.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "bench/dxf_floor.h"
#include "bench/dxf_planning_drawing.h"
#include "platform/db/database.h"

namespace {

// A variable that is set but empty counts as unset, so TZ_BENCH_REPS= still gives the fallback of
// 3 runs.
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::string(v) : fallback;
}

// The steady clock is monotonic, so a change of the system time during a run cannot bend a
// measure.
double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Sorts its own copy, so the caller's runs keep their order. An even count gives the mean of the
// middle two: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5. No runs give 0, which the ratio
// table shows as "-".
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// hardware_concurrency() may return 0 when the count is unknown; 1 then keeps the thread count
// usable and leaves out the separate one-thread measures.
unsigned cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : n;
}

// One size of drawing with its files and results. prepare() fills in the paths and info, the
// measures add to the maps under their own names, and report() looks them up by the same names.
struct Drawing {
  int mb = 0;
  // The drawing as generated, the same with its print border, and the output that save, convert,
  // compose and ezdxf each overwrite.
  std::string path, bordered, out;
  // info.bytes is also the mark of a written drawing: 0 means that prepare() still has to write
  // it.
  PlanningDxf info;
  // The real file size in units of 2^20 bytes, as against the requested mb; rates and ratios
  // divide by this one.
  double megabytes = 0;
  std::map<std::string, std::vector<double>> times;  // seconds of each run of a measure
  std::map<std::string, double> peakMb;              // the largest resident size seen
  std::map<std::string, std::vector<double>> cpu;    // user + system seconds of a program's runs
  std::map<std::string, std::string> notes;
};

// Held by pointer because the registered benchmarks keep the address of their Drawing until they
// run.
std::vector<std::unique_ptr<Drawing>> g_drawings;
std::string g_tzprint = TZ_TZPRINT_PATH;

// Runs a program to its end; its wall time and peak resident size. False when it did not
// exit with 0 (or was cut off after `timeout` seconds).
bool runChild(const std::vector<std::string>& argv, double& wall, double& peakMb, const char* threads = nullptr,
              unsigned timeout = 0, std::string* output = nullptr, double* cpuSeconds = nullptr) {
  int pipeFd[2] = {-1, -1};
  if (output != nullptr && pipe(pipeFd) != 0) return false;
  // Started before the fork, so the wall time includes starting the program as well as its work.
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // Set after the fork, so it changes the child's environment and leaves this process as it was.
    if (threads != nullptr) setenv("TZPRINT_THREADS", threads, 1);
    if (output != nullptr) {
      dup2(pipeFd[1], 1);
      close(pipeFd[0]);
    } else {
      std::freopen("/dev/null", "w", stdout);
    }
    // Errors are discarded even when the output is captured, so the captured text is the program's
    // standard output alone.
    std::freopen("/dev/null", "w", stderr);
    // A pending alarm survives execv. Its signal ends a program that does not handle it, so
    // WIFEXITED is false below and the run counts as failed.
    if (timeout > 0) alarm(timeout);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached when execv fails. _exit leaves out the exit handlers and the stdio buffers copied
    // from the parent, whose pending text would otherwise be printed twice.
    _exit(127);
  }
  if (output != nullptr) {
    // The parent must give up its write end, or read() would never see the end of the output and
    // the loop would hang.
    close(pipeFd[1]);
    char buf[256];
    // The pipe is drained before the wait: a child that fills it blocks until someone reads, and
    // waiting first would lock both processes.
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) output->append(buf, static_cast<std::size_t>(n));
    close(pipeFd[0]);
  }
  int status = 0;
  rusage ru{};
  // wait4 returns the usage of this one child, where getrusage(RUSAGE_CHILDREN) would give the
  // largest peak of all children so far.
  wait4(pid, &status, 0, &ru);
  wall = seconds(t0);
  // Linux reports kilobytes, so 307200 becomes 300 MB.
  peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;
  if (cpuSeconds != nullptr)
    *cpuSeconds = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                  static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Measure = std::function<bool(Drawing&, double& secondsTaken, std::string& error)>;

// Runs one measure and keeps its time twice: for the library through SetIterationTime, which
// counts because the benchmarks are registered with manual time, and in d.times for the closing
// table. A failed measure leaves no time behind, so its row does not mix in broken runs.
void record(benchmark::State& state, Drawing& d, const std::string& name, const Measure& m) {
  for (auto _ : state) {
    double s = 0;
    std::string error;
    if (!m(d, s, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.SetIterationTime(s);
    d.times[name].push_back(s);
  }
  // d.times outlives a repetition, so this is the median of the runs so far: the third run reports
  // the median of three.
  state.counters["MB/s"] = d.megabytes / median(d.times[name]);
  state.counters["file_MB"] = d.megabytes;
}

// The first benchmark of a size writes the drawings, outside any measured time, and later ones
// return at once. Sizes whose benchmarks are filtered out are therefore not generated.
bool prepare(Drawing& d, std::string& error) {
  if (d.info.bytes != 0) return true;
  // TZ_BENCH_DIR goes before TMPDIR, and that before /tmp. The process id keeps two simultaneous
  // runs from overwriting each other's drawings.
  const std::string base = envOr("TZ_BENCH_DIR", envOr("TMPDIR", "/tmp")) + "/tz_bench_dxf_" +
                           std::to_string(getpid()) + "_" + std::to_string(d.mb);
  d.path = base + ".dxf";
  d.bordered = base + "_bordered.dxf";
  d.out = base + "_out.dxf";
  d.info = writePlanningDxf(d.path, static_cast<std::size_t>(d.mb));
  if (d.info.bytes == 0) {
    error = "the drawing could not be written to " + d.path;
    return false;
  }
  d.megabytes = static_cast<double>(d.info.bytes) / (1 << 20);
  // The border made a print border by the program itself, for the compose.
  double wall = 0, peak = 0;
  // The bordered copy is the input of convert and compose; the floors, load, save, inspect and
  // ezdxf read the plain drawing.
  if (!runChild(
          {g_tzprint, "border", "add", d.path, "--entity", d.info.borderHandle, "--name", "S1", "-o", d.bordered},
          wall, peak)) {
    error = "tzprint border add failed on " + d.path;
    return false;
  }
  return true;
}

// Can be called more than once: removing a file that is already gone just fails, and the paths are
// empty when prepare() did not run.
void cleanUp(Drawing& d) {
  for (const std::string& p : {d.path, d.bordered, d.out})
    if (!p.empty()) std::remove(p.c_str());
}

// ---- the measures ----

Measure floorScan(unsigned threads, bool records) {
  // Captured by value, since the measure runs long after this function has returned.
  return [threads, records](Drawing& d, double& s, std::string& error) {
    double sum = 0;
    s = dxfFloorScan(d.path.c_str(), threads, records, sum);
    benchmark::DoNotOptimize(sum);
    // A negative time is the scan's sign of failure.
    if (s < 0) error = "cannot map " + d.path;
    return s >= 0;
  };
}

// A load in this process; the database goes outside the measure.
Measure load(const char* threads) {
  return [threads](Drawing& d, double& s, std::string& error) {
    if (threads != nullptr) setenv("TZPRINT_THREADS", threads, 1);
    auto db = std::make_unique<AcDbDatabase>(false);
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = db->readDwgFile(d.path.c_str()) == Acad::eOk;
    s = seconds(t0);
    // Dropped again so that programs started later do not inherit the limit through the
    // environment.
    if (threads != nullptr) unsetenv("TZPRINT_THREADS");
    if (!ok) error = db->lastFileError();
    return ok;
  };
}

// The peak memory of one load, in a fresh process that does nothing else (this program
// run again with kLoadOnly: a forked child would count this process's pages too).
constexpr const char* kLoadOnly = "--tz-load-only";

// /proc/self/exe is resolved in the child, where it is still this program, and main() handles the
// flag before anything else. The time covers the whole child process; the figure of interest is
// the peak, which goes to peakMb.
bool loadPeak(Drawing& d, double& s, std::string& error) {
  double peak = 0;
  if (!runChild({"/proc/self/exe", kLoadOnly, d.path}, s, peak)) {
    error = "the load failed in the child";
    return false;
  }
  d.peakMb["load"] = peak;
  return true;
}

bool save(Drawing& d, double& s, std::string& error) {
  AcDbDatabase db(false);
  if (db.readDwgFile(d.path.c_str()) != Acad::eOk) {
    error = db.lastFileError();
    return false;
  }
  // The clock starts after the load, so the time is that of writing alone.
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = db.saveAs(d.out.c_str()) == Acad::eOk;
  s = seconds(t0);
  if (!ok) error = db.lastFileError();
  return ok;
}

// A measure of one tzprint command. The arguments come from a function called at run time because
// the paths and handles are still empty when the benchmarks are registered.
Measure program(const std::string& name, std::function<std::vector<std::string>(const Drawing&)> args,
                const char* threads = nullptr) {
  return [name, args, threads](Drawing& d, double& s, std::string& error) {
    double peak = 0, cpu = 0;
    std::vector<std::string> argv = args(d);
    // With the program in front, argv[1] is the subcommand, which the error message names.
    argv.insert(argv.begin(), g_tzprint);
    if (!runChild(argv, s, peak, threads, 0, nullptr, &cpu)) {
      error = "tzprint " + argv[1] + " failed";
      return false;
    }
    // Keeps the highest peak of the repetitions; a new entry starts at 0.
    d.peakMb[name] = std::max(d.peakMb[name], peak);
    d.cpu[name].push_back(cpu);
    return true;
  };
}

// ezdxf's own time of its work, measured inside Python.
Measure ezdxf(bool saveToo) {
  return [saveToo](Drawing& d, double& s, std::string& error) {
    // With -c, sys.argv[1] is the first argument after the script. The clock starts after the
    // imports, so Python's start-up is not charged to ezdxf.
    const std::string script =
        std::string("import sys, time, ezdxf\nt = time.perf_counter()\ndoc = ezdxf.readfile(sys.argv[1])\n") +
        (saveToo ? "doc.saveas(sys.argv[2])\n" : "") + "print(time.perf_counter() - t)\n";
    const unsigned timeout = static_cast<unsigned>(std::stoul(envOr("TZ_BENCH_EZDXF_TIMEOUT", "300")));
    std::string out;
    double wall = 0, peak = 0;
    if (!runChild({"/usr/bin/python3", "-c", script, d.path, d.out}, wall, peak, nullptr, timeout, &out)) {
      // A run ended by the alarm has lasted at least the timeout; a quicker failure is put down to
      // a missing Python or ezdxf.
      error = wall >= timeout ? "ezdxf was cut off after " + std::to_string(timeout) + " s"
                              : "/usr/bin/python3 with ezdxf is not available";
      // Kept for the last lines of the report, where it explains the "-" in the table.
      d.notes[saveToo ? "ezdxf_read_save" : "ezdxf_read"] = error;
      return false;
    }
    s = std::atof(out.c_str());
    // atof gives 0 for text that is not a number, so unreadable output counts as a failure.
    return s > 0;
  };
}

// ---- the closing table ----

void report() {
  std::printf("\nDrawing files: medians of each measure (seconds), %u cores, load average at the end:", cores());
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    char buf[64] = {0};
    if (std::fgets(buf, sizeof buf, f) != nullptr) std::printf(" %s", buf);
    std::fclose(f);
  }
  std::printf("\n");
  // These must match the names given to add() in main(); a name without times prints "-".
  // load_peak is left out because its result is memory, printed at the end.
  const char* rows[] = {
      "floor_1",         "floor_N",    "floor_records_1", "floor_records_N",         "load",
      "load_1thread",    "save",       "tzprint_inspect", "tzprint_inspect_1thread", "tzprint_convert",
      "tzprint_compose", "ezdxf_read", "ezdxf_read_save"};
  std::printf("%-26s", "measure");
  for (const auto& d : g_drawings) std::printf(" %10d MB", d->mb);
  std::printf("\n");
  for (const char* r : rows) {
    std::printf("%-26s", r);
    for (const auto& d : g_drawings) {
      auto it = d->times.find(r);
      if (it == d->times.end() || it->second.empty()) std::printf(" %13s", "-");
      else std::printf(" %13.3f", median(it->second));
    }
    std::printf("\n");
  }
  std::printf("\n%-26s", "CPU s (user+system)");
  for (const auto& d : g_drawings) std::printf(" %10d MB", d->mb);
  std::printf("   (a shared machine's wall times are longer)\n");
  for (const char* r : rows) {
    // CPU times are recorded by program() alone, so rows without any are left out instead of
    // printed as dashes.
    bool any = false;
    for (const auto& d : g_drawings) any = any || d->cpu.count(r) != 0;
    if (!any) continue;
    std::printf("%-26s", r);
    for (const auto& d : g_drawings) {
      auto it = d->cpu.find(r);
      if (it == d->cpu.end() || it->second.empty()) std::printf(" %13s", "-");
      else std::printf(" %13.3f", median(it->second));
    }
    std::printf("\n");
  }
  // A measure that did not run gives 0 here, ratio() passes that on as 0, and the table prints it
  // as "-".
  auto t = [](const Drawing& d, const char* name) {
    auto it = d.times.find(name);
    return it == d.times.end() ? 0.0 : median(it->second);
  };
  auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
  // The bound is text for the reader; nothing compares the value with it.
  struct Aim {
    const char* what;
    std::function<double(const Drawing&)> value;
    const char* bound;
  };
  const std::vector<Aim> aims = {
      {"inspect / floor+records 1 thread",
       [&](const Drawing& d) { return ratio(t(d, "tzprint_inspect"), t(d, "floor_records_1")); }, "<= 1.5"},
      {"inspect / floor+records N threads",
       [&](const Drawing& d) { return ratio(t(d, "tzprint_inspect"), t(d, "floor_records_N")); },
       "<= 1 (8+ cores)"},
      {"load / floor+records 1 thread",
       [&](const Drawing& d) { return ratio(t(d, "load"), t(d, "floor_records_1")); }, "(in process)"},
      {"load / floor+records N threads",
       [&](const Drawing& d) { return ratio(t(d, "load"), t(d, "floor_records_N")); }, "(in process)"},
      {"ezdxf readfile / inspect",
       [&](const Drawing& d) { return ratio(t(d, "ezdxf_read"), t(d, "tzprint_inspect")); }, ">= 100"},
      {"convert / inspect",
       [&](const Drawing& d) { return ratio(t(d, "tzprint_convert"), t(d, "tzprint_inspect")); }, "<= 1.5"},
      {"ezdxf read+save / convert",
       [&](const Drawing& d) { return ratio(t(d, "ezdxf_read_save"), t(d, "tzprint_convert")); }, ">= 50"},
      {"compose one sheet / convert",
       [&](const Drawing& d) { return ratio(t(d, "tzprint_compose"), t(d, "tzprint_convert")); }, "<= 1.3"},
      {"peak of a load / file",
       [&](const Drawing& d) {
         auto it = d.peakMb.find("load");
         // A peak of 360 MB for a 300 MB file gives 1.20.
         return it == d.peakMb.end() ? 0.0 : it->second / d.megabytes;
       },
       "<= 1.3"},
      {"peak of inspect / file",
       [&](const Drawing& d) {
         auto it = d.peakMb.find("tzprint_inspect");
         return it == d.peakMb.end() ? 0.0 : it->second / d.megabytes;
       },
       ""},
      {"peak of convert / file",
       [&](const Drawing& d) {
         auto it = d.peakMb.find("tzprint_convert");
         return it == d.peakMb.end() ? 0.0 : it->second / d.megabytes;
       },
       ""},
      {"inspect s/MB against the smallest",
       [&](const Drawing& d) {
         // Compares time per megabyte with the first size listed, which is the smallest when the
         // list ascends. 0.1 s for 10 MB and 3 s for 300 MB are both 0.01 s/MB and give 1. An
         // unprepared drawing divides 0 by 0, and the NaN fails the test in ratio(), so it shows
         // as "-".
         const Drawing& first = *g_drawings.front();
         return ratio(t(d, "tzprint_inspect") / d.megabytes, t(first, "tzprint_inspect") / first.megabytes);
       },
       "~1 (linear)"},
  };
  std::printf("\n%-36s", "ratio");
  for (const auto& d : g_drawings) std::printf(" %10d MB", d->mb);
  std::printf("   aim\n");
  for (const Aim& a : aims) {
    std::printf("%-36s", a.what);
    for (const auto& d : g_drawings) {
      const double v = a.value(*d);
      if (v > 0) std::printf(" %13.2f", v);
      else std::printf(" %13s", "-");
    }
    std::printf("   %s\n", a.bound);
  }
  for (const auto& d : g_drawings) {
    std::printf("%d MB: file %.1f MB", d->mb, d->megabytes);
    for (const auto& p : d->peakMb) std::printf(", peak of %s %.0f MB", p.first.c_str(), p.second);
    for (const auto& n : d->notes) std::printf("; %s: %s", n.first.c_str(), n.second.c_str());
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before the library starts, so the child's peak holds little besides the load.
  if (argc == 3 && std::strcmp(argv[1], kLoadOnly) == 0) {
    AcDbDatabase* db = new AcDbDatabase(false);
    _exit(db->readDwgFile(argv[2]) == Acad::eOk ? 0 : 1);  // the peak is reached; freeing would not lower it
  }
  benchmark::Initialize(&argc, argv);
  // atoi gives 0 for text that is not a number, and max raises that to one run.
  const int reps = std::max(1, std::atoi(envOr("TZ_BENCH_REPS", "3").c_str()));
  const int ezdxfMb = std::atoi(envOr("TZ_BENCH_EZDXF_MB", "72").c_str());
  const std::string n = std::to_string(cores());
  std::string sizes = envOr("TZ_BENCH_DXF_SIZES", "10,72,300");
  // For "10,72,300" the parts start at 0, 3 and 6; the last one ends at the string's end, which
  // puts the next start past it and stops the loop.
  for (std::size_t at = 0; at < sizes.size();) {
    std::size_t comma = sizes.find(',', at);
    if (comma == std::string::npos) comma = sizes.size();
    auto d = std::make_unique<Drawing>();
    d->mb = std::atoi(sizes.substr(at, comma - at).c_str());
    at = comma + 1;
    // Zero, negative and non-numeric sizes are dropped.
    if (d->mb > 0) g_drawings.push_back(std::move(d));
  }
  for (const auto& dp : g_drawings) {
    Drawing* d = dp.get();
    const std::string mb = "/" + std::to_string(d->mb) + "MB";
    // Each run is a repetition of a single iteration, so the library can form its own aggregates
    // and prints just those when there are several runs.
    auto add = [&](const std::string& name, Measure m, int runs) {
      benchmark::RegisterBenchmark((name + mb).c_str(),
                                   [d, name, m](benchmark::State& state) {
                                     std::string error;
                                     if (!prepare(*d, error)) {
                                       state.SkipWithError(error.c_str());
                                       for (auto _ : state) {}
                                       return;
                                     }
                                     record(state, *d, name, m);
                                   })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(runs)
          ->UseManualTime()
          ->ReportAggregatesOnly(runs > 1);
    };
    add("floor_1", floorScan(1, false), reps);
    add("floor_N", floorScan(cores(), false), reps);
    add("floor_records_1", floorScan(1, true), reps);
    add("floor_records_N", floorScan(cores(), true), reps);
    add("load", load(nullptr), reps);
    // On one core the plain load already runs on one thread, and this would measure it twice.
    if (cores() > 1) add("load_1thread", load("1"), reps);
    add("load_peak", loadPeak, 1);
    add("save", save, reps);
    add("tzprint_inspect",
        program("tzprint_inspect",
                [](const Drawing& x) {
                  return std::vector<std::string>{"inspect", x.path};
                }),
        reps);
    if (cores() > 1)
      add("tzprint_inspect_1thread",
          program(
              "tzprint_inspect_1thread",
              [](const Drawing& x) {
                return std::vector<std::string>{"inspect", x.path};
              },
              "1"),
          reps);
    add("tzprint_convert",
        program("tzprint_convert",
                [](const Drawing& x) {
                  return std::vector<std::string>{"convert", x.bordered, "-o", x.out};
                }),
        reps);
    add("tzprint_compose",
        program("tzprint_compose",
                [](const Drawing& x) {
                  // The handle was taken from the plain drawing but is looked up in the bordered
                  // copy, so it relies on "border add" keeping the entity's handle.
                  return std::vector<std::string>{"compose",    x.bordered,
                                                  "--template", x.info.templateBlock,
                                                  "--border",   x.info.borderHandle,
                                                  "--scale",    "1000",
                                                  "-o",         x.out};
                }),
        reps);
    // Larger drawings get no ezdxf times, and the ratios against ezdxf show "-" for them.
    if (d->mb <= ezdxfMb) {
      add("ezdxf_read", ezdxf(false), 1);
      add("ezdxf_read_save", ezdxf(true), 1);
    }
    // Registered after the measures of its size, so the files go before the next, larger set is
    // written; registered earlier, it would take away their input.
    benchmark::RegisterBenchmark(("clean_up" + mb).c_str(), [d](benchmark::State& state) {
      for (auto _ : state) cleanUp(*d);
    })->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  report();
  // Catches the drawings whose clean_up benchmark was excluded by a filter.
  for (const auto& d : g_drawings) cleanUp(*d);
  benchmark::Shutdown();
  return 0;
}
