// Composing one sheet with the sheet composer (a new layout, the template copied onto it,
// its keywords filled, background, front and position viewports, the buffer outline, the
// position hatch and the print record) in drawings of a thousand and of a million
// model-space entities. The composition touches the border, the layout, the template and
// the layers only, so the two times should be close: a walk over model space (for example
// to recompute the drawing extents) would show as a time growing with the drawing.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/sheet_plan.h"
#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/polyline.h"

namespace {

// A plan of `count` small parcels on a grid and one sheet border of width 2 in its middle,
// in grid coordinates as survey drawings have them: far from the paper's origin. The
// template "T" has a map window, a position window with its hatch and a title keyword.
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
    AcDbPolyline* pl = tzbSquare(kEast + (i % side) * 10.0, kNorth + (i / side) * 10.0, 8, 0);
    ms->appendAcDbEntity(pl);
    pl->close();
  }
  AcDbPolyline* border = tzbSquare(kEast + 4000, kNorth + (count / side) * 5.0, 400, 2);
  ms->appendAcDbEntity(p.border, border);
  border->close();
  ms->close();
  tzbAddTemplate(p.db.get(), "T",
                 {{"[MIN]", {10, 10}},
                  {"[MAX]", {410, 290}},
                  {"[PMIN]", {420, 10}},
                  {"[PMAX]", {490, 60}},
                  {"[PHATCH=ANSI31,45,1]", {420, 0}},
                  {"[TZBORDER]", {300, 0}}});
  return p;
}

void BM_ComposeSheet(benchmark::State& state) {
  Plan& plan = planOf(static_cast<int>(state.range(0)));
  AcDbDatabase* db = plan.db.get();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  SheetTemplate templ;
  if (tzReadSheetTemplate("T", templ) != SheetError::kNone) state.SkipWithError("template T cannot be read");
  SheetRequest req;
  req.borderId = plan.border;
  req.borderName = "B";
  req.autoScale = false;
  req.scale = "1000";
  req.frontLayers.Add("0");
  for (auto _ : state) {
    // Each sheet in a layout of its own.
    req.layoutName.Format("Sheet%d", ++plan.layouts);
    SheetResult result;
    if (tzComposeSheet(req, templ, result) != SheetError::kNone || result.viewports != 3) {
      state.SkipWithError("the sheet was not composed");
      break;
    }
  }
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  state.counters["model_entities"] = static_cast<double>(state.range(0));
}
// A fixed count of sheets, so both drawings end with as many layouts.
BENCHMARK(BM_ComposeSheet)->Arg(1000)->Arg(1000000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
