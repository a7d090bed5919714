// Composing one sheet (background, front and position viewports, the buffer outline and
// the position hatch) in drawings of a thousand and of a million model-space entities.
// The composition touches the border, the layout and the layers only, so the two times
// should be close: a walk over model space (for example to recompute the drawing
// extents) would show as a time growing with the drawing.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "layout/layout_viewport.h"
#include "layout/paper_spatial_config.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layout_manager.h"
#include "platform/db/polyline.h"
#include "records/layout_xrecord.h"
#include "template/template_param.h"

namespace {

AcDbPolyline* square(double x, double y, double size, double width) {
  AcDbPolyline* pl = new AcDbPolyline(4);
  const double xs[4] = {0, 1, 1, 0}, ys[4] = {0, 0, 1, 1};
  for (unsigned int v = 0; v < 4; ++v) pl->addVertexAt(v, AcGePoint2d(x + xs[v] * size, y + ys[v] * size), 0, width, width);
  pl->setClosed(true);
  return pl;
}

// A plan of `count` small parcels on a grid and one sheet border of width 2 in its middle,
// in grid coordinates as survey drawings have them: far from the paper's origin.
constexpr double kEast = 500000, kNorth = 3000000;
struct Plan {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId border;
  int layouts = 0;
};

Plan& planOf(int count) {
  static std::map<int, Plan> plans;
  Plan& p = plans[count];
  if (p.db) return p;
  p.db.reset(new AcDbDatabase(true));
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, p.db->modelSpaceId(), AcDb::kForWrite);
  const int side = 1000;
  for (int i = 0; i < count - 1; ++i) {
    AcDbPolyline* pl = square(kEast + (i % side) * 10.0, kNorth + (i / side) * 10.0, 8, 0);
    ms->appendAcDbEntity(pl);
    pl->close();
  }
  AcDbPolyline* border = square(kEast + 4000, kNorth + (count / side) * 5.0, 400, 2);
  ms->appendAcDbEntity(p.border, border);
  border->close();
  ms->close();
  return p;
}

void BM_ComposeSheet(benchmark::State& state) {
  Plan& plan = planOf(static_cast<int>(state.range(0)));
  AcDbDatabase* db = plan.db.get();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  CTemplateParam templ;
  templ.m_minPoint = AcGePoint3d(10, 10, 0);
  templ.m_maxPoint = AcGePoint3d(410, 290, 0);
  templ.m_posMinPoint = AcGePoint3d(420, 10, 0);
  templ.m_posMaxPoint = AcGePoint3d(490, 60, 0);
  templ.m_hasPosWindow = 1;
  templ.m_posHatchPattern = "ANSI31";
  templ.m_posHatchAngle = "45";
  templ.m_posHatchScale = "1";
  templ.m_hasPosHatch = 1;
  CPaperSpatialConfig paper;
  CStringArray front, back, position;
  front.Add("0");
  for (auto _ : state) {
    // Each sheet in a layout of its own, made outside the measure.
    state.PauseTiming();
    CLayoutXrecord record;
    record.m_layoutName.Format("Sheet%d", ++plan.layouts);
    acdbHostApplicationServices()->layoutManager()->createLayout(record.m_layoutName, record.m_layoutId,
                                                                 record.m_layoutBlockId, db);
    record.m_borderId = plan.border;
    record.m_scaleDenominator = "1000";
    record.m_positionWindowMode = 1;   // the drawing extents
    int flag = 0;
    state.ResumeTiming();
    CreateLayoutViewPort(plan.border, record, front, back, position, "", templ, paper, flag);
    benchmark::DoNotOptimize(flag);
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.counters["model_entities"] = static_cast<double>(state.range(0));
}
// A fixed count of sheets, so both drawings end with as many layouts.
BENCHMARK(BM_ComposeSheet)->Arg(1000)->Arg(1000000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
