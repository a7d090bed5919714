// The model-space index behind the crossing-polygon selection, in a drawing of a million
// planning features on 50 CAD layers (areas, lines and point symbols on a grid): the time to
// build the index (once per drawing) and the time of one sheet's selection, a border holding
// about 2,000 features, with and without a layer and type filter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "services/acad_select_mgr.h"
#include "services/model_space_index.h"

namespace {

constexpr int kFeatures = 1000000;
constexpr int kSide = 1000;  // features per grid row, 10 units apart
constexpr int kLayers = 50;
constexpr double kEast = 500000, kNorth = 3000000;

std::string layerName(int i) { return "L" + std::to_string(i); }

// A new drawing of `count` features; every third a closed parcel, an open road piece or a
// symbol reference, layers in turn.
std::unique_ptr<AcDbDatabase> plan(int count) {
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true));
  AcDbLayerTable* layers = nullptr;
  db->getLayerTable(layers, AcDb::kForWrite);
  AcDbObjectId layerIds[kLayers];
  for (int i = 0; i < kLayers; ++i) {
    AcDbLayerTableRecord* rec = new AcDbLayerTableRecord();
    rec->setName(layerName(i).c_str());
    layers->add(layerIds[i], rec);
    rec->close();
  }
  layers->close();
  AcDbBlockTable* blocks = nullptr;
  db->getBlockTable(blocks, AcDb::kForWrite);
  AcDbBlockTableRecord* sym = new AcDbBlockTableRecord();
  sym->setName("SYM");
  AcDbObjectId symId;
  blocks->add(symId, sym);
  AcDbCircle* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2);
  sym->appendAcDbEntity(c);
  c->close();
  sym->close();
  blocks->close();
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    const double x = kEast + (i % kSide) * 10.0, y = kNorth + (i / kSide) * 10.0;
    AcDbEntity* ent = nullptr;
    if (i % 3 == 2) {
      ent = new AcDbBlockReference(AcGePoint3d(x + 4, y + 4, 0), symId);
    } else {
      AcDbPolyline* pl = new AcDbPolyline(4);
      pl->addVertexAt(0, AcGePoint2d(x, y));
      pl->addVertexAt(1, AcGePoint2d(x + 8, y));
      pl->addVertexAt(2, AcGePoint2d(x + 8, y + 8));
      if (i % 3 == 0) {
        pl->addVertexAt(3, AcGePoint2d(x, y + 8));
        pl->setClosed(true);
      }
      ent = pl;
    }
    ent->setLayer(layerIds[i % kLayers]);
    ms->appendAcDbEntity(ent);
    ent->close();
  }
  ms->close();
  return db;
}

// An octagon around the middle of the plan enclosing about 2,000 grid cells.
AcArray<AcGePoint2d> border() {
  AcArray<AcGePoint2d> pts;
  const double cx = kEast + 5000, cy = kNorth + 5000, r = 265;
  for (int k = 0; k < 8; ++k) {
    const double a = (k + 0.5) * M_PI / 4;
    pts.append(AcGePoint2d(cx + r * std::cos(a), cy + r * std::sin(a)));
  }
  return pts;
}

void BM_IndexBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<AcDbDatabase> db = plan(kFeatures);
    state.ResumeTiming();
    // The first query builds the index and packs its tree.
    AcDbObjectIdArray ids;
    CModelSpaceIndex::Of(db.get())->QueryRect(kEast, kNorth, kEast + 1, kNorth + 1, ids);
    benchmark::DoNotOptimize(ids);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond)->Iterations(2);

AcDbDatabase* indexedPlan() {
  static std::unique_ptr<AcDbDatabase> db;
  if (!db) {
    db = plan(kFeatures);
    AcDbObjectIdArray ids;
    CModelSpaceIndex::Of(db.get())->QueryRect(kEast, kNorth, kEast + 1, kNorth + 1, ids);
  }
  acdbHostApplicationServices()->setWorkingDatabase(db.get());
  return db.get();
}

void BM_SelectSheet(benchmark::State& state) {
  AcDbDatabase* db = indexedPlan();
  const bool filtered = state.range(0) != 0;
  CAcadSelectMgr sel(border(), "_CP", filtered ? "LWPOLYLINE" : "",
                     filtered ? "L0,L1,L2,L3,L4,L5,L6,L7,L8,L9" : "");
  sel.SetDatabase(db);
  std::size_t found = 0;
  for (auto _ : state) {
    AcDbObjectIdArray ids;
    found = static_cast<std::size_t>(sel.GetSelectedObjectIdArr(ids));
    benchmark::DoNotOptimize(ids);
  }
  state.counters["selected"] = static_cast<double>(found);
}
BENCHMARK(BM_SelectSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
