// Border names in a drawing of many print borders: the next free name found in one walk
// over the borders, against the plain reading that looks every candidate up on its own
// (one walk per candidate). Borders are named "1".."N" on the print-border layer, so the
// answer is "N+1" and the plain reading makes N+1 walks.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "records/border_config_mgr.h"
#include "records/border_layer_mgr.h"
#include "records/border_names.h"

namespace {

constexpr const char* kLayer = "图框";

// A closed rectangle of A3 size, each beside the one before.
AcDbPolyline* square(int i) {
  AcDbPolyline* pl = new AcDbPolyline;
  const double x = (i % 100) * 500.0, y = (i / 100) * 400.0;
  const double xs[4] = {0, 420, 420, 0}, ys[4] = {0, 0, 297, 297};
  for (unsigned int v = 0; v < 4; ++v) pl->addVertexAt(v, AcGePoint2d(x + xs[v], y + ys[v]));
  pl->setClosed(true);
  return pl;
}

// A working drawing with `count` print borders named "1".."count" on the print-border
// layer, and as many entities on another layer that a walk must pass over.
class BorderDrawing {
 public:
  explicit BorderDrawing(int count) : m_db(new AcDbDatabase(true)) {
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
    addLayer(kLayer);
    addLayer("OTHER");
    CBorderLayerMgr().WritePrintBorderLayer(kLayer);
    CBorderConfigMgr mgr;
    AcDbBlockTableRecord* model = nullptr;
    acdbOpenObject(model, m_db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 1; i <= count; ++i) {
      for (const bool onBorderLayer : {true, false}) {
        AcDbPolyline* ent = square(i);
        ent->setLayer(onBorderLayer ? kLayer : "OTHER");
        AcDbObjectId id;
        model->appendAcDbEntity(id, ent);
        ent->close();
        if (onBorderLayer) {
          CBorderConfig config;
          config.m_borderName.Format("%d", i);
          mgr.WriteBorderConfig(id, config);
        }
      }
    }
    model->close();
  }
  ~BorderDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

 private:
  void addLayer(const char* name) {
    AcDbLayerTable* table = nullptr;
    m_db->getLayerTable(table, AcDb::kForWrite);
    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    if (table->add(id, rec) == Acad::eOk) rec->close();
    else delete rec;
    table->close();
  }
  std::unique_ptr<AcDbDatabase> m_db;
};

CString expectedName(int count) {
  CString text;
  text.Format("%d", count + 1);
  return text;
}

void BM_GetNewBorderName(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BorderDrawing drawing(count);
  const CString expected = expectedName(count);
  for (auto _ : state) {
    CString name = GetNewBorderName();
    if (name != expected) state.SkipWithError("wrong name");
    benchmark::DoNotOptimize(name);
  }
  state.counters["borders"] = count;
}
BENCHMARK(BM_GetNewBorderName)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The plain reading: IsBorderNameExist for "1", "2", ... until one is free.
void BM_NextNameOneByOne(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BorderDrawing drawing(count);
  const CString expected = expectedName(count);
  for (auto _ : state) {
    CString name;
    for (int n = 1;; ++n) {
      name.Format("%d", n);
      if (!IsBorderNameExist(name)) break;
    }
    if (name != expected) state.SkipWithError("wrong name");
    benchmark::DoNotOptimize(name);
  }
  state.counters["borders"] = count;
}
BENCHMARK(BM_NextNameOneByOne)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One look-up of a name no border carries: a single full walk.
void BM_IsBorderNameExistMiss(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BorderDrawing drawing(count);
  for (auto _ : state) benchmark::DoNotOptimize(IsBorderNameExist("none"));
  state.counters["borders"] = count;
}
BENCHMARK(BM_IsBorderNameExistMiss)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
