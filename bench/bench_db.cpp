// The database under a model space of a million lightweight polylines of five vertices:
// append, open and close by id, a full iteration, and the memory each one costs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <memory>
#include <vector>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/symbol_table.h"

#include "platform/db/polyline.h"

namespace {

constexpr int kCount = 1000000;

long maxRssBytes() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss * 1024L;  // Linux reports kilobytes
}

AcDbPolyline* makePolyline(int i) {
  AcDbPolyline* pl = new AcDbPolyline;
  const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
  const double xs[5] = {0, 5, 5, 0, 0}, ys[5] = {0, 0, 5, 5, 0};
  for (unsigned int v = 0; v < 5; ++v) pl->addVertexAt(v, AcGePoint2d(x + xs[v], y + ys[v]), 0, 0, 0);
  return pl;
}

// The shared drawing: built once by the first benchmark, used by the later ones.
struct Drawing {
  std::unique_ptr<AcDbDatabase> db;
  std::vector<AcDbObjectId> ids;
};
Drawing& drawing() {
  static Drawing d;
  return d;
}

AcDbBlockTableRecord* openModelSpace(AcDbDatabase* db) {
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  return ms;
}

// Builds the million (once) and reports the time and peak memory per polyline. The peak
// only rises in the first build of a process, so the memory figure is that of one run
// without repetitions.
void BM_BuildMillion(benchmark::State& state) {
  for (auto _ : state) {
    Drawing& d = drawing();
    d.ids.clear();
    d.db.reset();
    // The benchmark's own list of ids is touched before measuring, so it does not count.
    d.ids.assign(kCount, AcDbObjectId());
    const long before = maxRssBytes();
    d.db.reset(new AcDbDatabase(true));
    AcDbBlockTableRecord* ms = openModelSpace(d.db.get());
    for (int i = 0; i < kCount; ++i) {
      AcDbPolyline* pl = makePolyline(i);
      ms->appendAcDbEntity(d.ids[i], pl);
      pl->close();
    }
    ms->close();
    state.counters["bytes_per_polyline"] = static_cast<double>(maxRssBytes() - before) / kCount;
  }
  state.counters["time_per_append"] = benchmark::Counter(
      static_cast<double>(kCount) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Append(benchmark::State& state) {
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true));
  AcDbBlockTableRecord* ms = openModelSpace(db.get());
  int i = 0;
  for (auto _ : state) {
    AcDbPolyline* pl = makePolyline(i++);
    ms->appendAcDbEntity(pl);
    pl->close();
  }
  ms->close();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Append);

void BM_OpenCloseById(benchmark::State& state) {
  const std::vector<AcDbObjectId>& ids = drawing().ids;
  std::size_t k = 0;
  for (auto _ : state) {
    // A stride through the whole drawing, so the slots are not all in cache.
    k = (k + 7919) % ids.size();
    AcDbPolyline* pl = nullptr;
    acdbOpenObject(pl, ids[k], AcDb::kForRead);
    benchmark::DoNotOptimize(pl);
    pl->close();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenCloseById);

void BM_OpenCloseForWrite(benchmark::State& state) {
  const std::vector<AcDbObjectId>& ids = drawing().ids;
  std::size_t k = 0;
  for (auto _ : state) {
    k = (k + 7919) % ids.size();
    AcDbPolyline* pl = nullptr;
    acdbOpenObject(pl, ids[k], AcDb::kForWrite);
    benchmark::DoNotOptimize(pl);
    pl->close();  // a write close also brings the drawing extents up to date
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenCloseForWrite);

void BM_IterateModelSpace(benchmark::State& state) {
  AcDbDatabase* db = drawing().db.get();
  for (auto _ : state) {
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    long vertices = 0;
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      if (AcDbPolyline* pl = AcDbPolyline::cast(ent)) vertices += pl->numVerts();
      ent->close();
    }
    delete it;
    ms->close();
    benchmark::DoNotOptimize(vertices);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_IterateModelSpace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
