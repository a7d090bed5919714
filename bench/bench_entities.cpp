// Extents of the everyday entity kinds: text measured with the font (cached) and with the
// fallback, polylines with arcs, and block references measured through their transform.
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text.h"
#include "platform/db/text_metrics.h"
#include "platform/ge/extents.h"

namespace {

// Argument 0 measures with the font and 1 with the fallback. The earlier setting is put back at
// the end, so the benchmarks that follow are not affected by this one.
void BM_MeasureText(benchmark::State& state) {
  const bool fallback = state.range(0) != 0;
  const bool previous = tzForceTextMetricsFallback(fallback);
  const CString text("控制性详细规划 Sheet 12-3");
  const TextStyleFont font;
  double w = 0, a = 0, d = 0;
  for (auto _ : state) {
    tzMeasureText(text, font, 2.5, 0.8, w, a, d);
    benchmark::DoNotOptimize(w);
  }
  tzForceTextMetricsFallback(previous);
}
BENCHMARK(BM_MeasureText)->Arg(0)->Arg(1)->ArgNames({"fallback"});

// The text is centred and turned by 0.3 radians, and lives on the stack without being added to a
// database.
void BM_TextExtents(benchmark::State& state) {
  AcDbText t(AcGePoint3d(10, 20, 0), "图例 Legend", AcDbObjectId::kNull, 3, 0.3);
  t.setHorizontalMode(AcDb::kTextCenter);
  AcDbExtents e;
  for (auto _ : state) {
    t.getGeomExtents(e);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_TextExtents);

void BM_PolylineExtents(benchmark::State& state) {
  AcDbPolyline pl;
  const unsigned int n = static_cast<unsigned int>(state.range(0));
  // The points lie 0.01 radians apart on a circle of radius 100, and every third vertex has a
  // bulge of 0.2, so arcs and straight segments mix: with 5 vertices, the bulges are at 0 and 3.
  for (unsigned int i = 0; i < n; ++i)
    pl.addVertexAt(i, AcGePoint2d(std::cos(i * 0.01) * 100, std::sin(i * 0.01) * 100), i % 3 == 0 ? 0.2 : 0);
  AcDbExtents e;
  for (auto _ : state) {
    pl.getGeomExtents(e);
    benchmark::DoNotOptimize(e);
  }
  // An item is one vertex, which makes the rates of 5 and 1000 vertices comparable.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PolylineExtents)->Arg(5)->Arg(1000);

// A title-block-like block of range(0) rectangles and as many texts, referenced turned and
// scaled: every entity is opened, copied, transformed and measured.
void BM_BlockReferenceExtents(benchmark::State& state) {
  AcDbDatabase db(true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForWrite);
  AcDbBlockTableRecord* block = new AcDbBlockTableRecord;
  block->setName("TITLE");
  AcDbObjectId blockId;
  table->add(blockId, block);
  table->close();
  // Rectangles 10 wide stand 12 apart, each with a text inside; 10 of them reach from 0 to 118.
  for (int i = 0; i < state.range(0); ++i) {
    AcDbPolyline* pl = new AcDbPolyline;
    const double x = i * 12.0;
    pl->addVertexAt(0, AcGePoint2d(x, 0));
    pl->addVertexAt(1, AcGePoint2d(x + 10, 0));
    pl->addVertexAt(2, AcGePoint2d(x + 10, 8));
    pl->addVertexAt(3, AcGePoint2d(x, 8));
    pl->setClosed(true);
    block->appendAcDbEntity(pl);
    pl->close();
    AcDbText* t = new AcDbText(AcGePoint3d(x + 1, 2, 0), "编号 No.", AcDbObjectId::kNull, 2.5);
    block->appendAcDbEntity(t);
    t->close();
  }
  // Closed before measuring, because a record still open for write cannot be opened for read.
  block->close();
  // A local object that is not appended, so the database does not own it.
  AcDbBlockReference ref(AcGePoint3d(1000, 500, 0), blockId);
  ref.setRotation(0.5);
  ref.setScaleFactors(AcGeScale3d(2));
  AcDbExtents e;
  for (auto _ : state) {
    ref.getGeomExtents(e);
    benchmark::DoNotOptimize(e);
  }
  // Two items per step, a rectangle and a text: argument 200 counts 400 entities per iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  // The database is local and ends with this function, so the global pointer to it must be cleared
  // first.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}
BENCHMARK(BM_BlockReferenceExtents)->Arg(10)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
