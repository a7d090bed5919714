// Plotting one composed sheet: of the example drawing, and of a drawing of a million
// model-space parcels whose front viewport shows about two thousand of them, to PDF and to
// PNG at 150 dpi. The model index is built once per plotter (BM_PlotIndexBuild measures
// that); each sheet then asks it for its viewports' windows, so the large sheet should take
// about as long as the small one. Counters: entities drawn per sheet and the share of the
// time spent in the index queries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/sheet_plan.h"
#include "layout/sheet_composer.h"
#include "layout/sheet_template.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/polyline.h"
#include "plot/plot_page.h"
#include "plot/sheet_plotter.h"

namespace {

struct Sheet {
  std::unique_ptr<AcDbDatabase> db;
  TzPlotPage page;
  bool ok = false;
};

// Composes the sheet of the border with the template in the drawing (the working database).
bool compose(Sheet& s, AcDbObjectId border, const char* templ, const char* layout, bool windowOnBorder) {
  acdbHostApplicationServices()->setWorkingDatabase(s.db.get());
  SheetTemplate t;
  if (tzReadSheetTemplate(templ, t) != SheetError::kNone) return false;
  SheetRequest req;
  req.borderId = border;
  req.borderName = layout;
  req.layoutName = layout;
  if (windowOnBorder) {
    // The position viewport shows the neighbourhood of the border, not the whole plan.
    AcDbEntity* ent = nullptr;
    AcDbExtents ext;
    if (acdbOpenObject(ent, border, AcDb::kForRead) != Acad::eOk) return false;
    ent->getGeomExtents(ext);
    ent->close();
    req.hasPositionWindow = true;
    req.positionWindowMin = ext.minPoint();
    req.positionWindowMax = ext.maxPoint();
  }
  SheetResult result;
  const bool ok =
      tzComposeSheet(req, t, result) == SheetError::kNone && tzLayoutPage(result.layoutId, s.page) == Acad::eOk;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return ok;
}

// The example drawing's first print border composed with its template.
Sheet& exampleSheet() {
  static Sheet s;
  if (s.db) return s;
  s.db.reset(new AcDbDatabase(false));
  if (s.db->readDwgFile(TZ_SOURCE_DIR "/examples/planning.dxf") != Acad::eOk) return s;
  AcDbObjectId border;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, s.db->modelSpaceId(), AcDb::kForRead);
  for (AcDbObjectId id : ms->entityIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (border.isNull() && ent->layer() == CString("规划图则边界")) border = id;
    ent->close();
  }
  ms->close();
  s.ok = !border.isNull() && compose(s, border, "A3图则模板", "图则01", false);
  return s;
}

// A million parcels 8 units wide, 10 apart, and a border of 450 units in the middle: its
// front viewport shows about 45 x 45 of them.
Sheet& largeSheet() {
  static Sheet s;
  if (s.db) return s;
  s.db.reset(new AcDbDatabase(true));
  const double east = 500000, north = 3000000;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, s.db->modelSpaceId(), AcDb::kForWrite);
  const int side = 1000;
  for (int i = 0; i < side * side - 1; ++i) {
    AcDbPolyline* pl = tzbSquare(east + (i % side) * 10.0, north + (i / side) * 10.0, 8, 0);
    ms->appendAcDbEntity(pl);
    pl->close();
  }
  AcDbObjectId border;
  AcDbPolyline* b = tzbSquare(east + 4775, north + 4775, 450, 2);
  ms->appendAcDbEntity(border, b);
  b->close();
  ms->close();
  tzbAddTemplate(s.db.get(), "T",
                 {{"[MIN]", {10, 10}},
                  {"[MAX]", {280, 280}},
                  {"[PMIN]", {300, 200}},
                  {"[PMAX]", {400, 280}},
                  {"[PHATCH=ANSI31,45,1]", {300, 190}},
                  {"[TZBORDER]", {300, 20}}});
  s.ok = compose(s, border, "T", "Sheet", true);
  return s;
}

void plotSheet(benchmark::State& state, Sheet& s, const char* ext) {
  if (!s.ok) {
    state.SkipWithError("the sheet was not composed");
    return;
  }
  TzPlotOptions o;
  o.format = tzPlotFormatOf(ext);
  o.dpi = 150;
  TzSheetPlotter plotter(s.db.get(), o);
  const std::string path = std::string("/tmp/tzprint-bench-plot") + ext;
  std::string error;
  if (!plotter.plot({s.page}, path, "bench", error)) {  // builds the index
    state.SkipWithError(error.c_str());
    return;
  }
  const double queriesBefore = plotter.indexQuerySeconds();
  const long drawnBefore = plotter.report().drawn;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!plotter.plot({s.page}, path, "bench", error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  std::remove(path.c_str());
  const double n = static_cast<double>(state.iterations());
  state.counters["drawn"] = n > 0 ? (plotter.report().drawn - drawnBefore) / n : 0;
  state.counters["index_share_pct"] =
      seconds > 0 ? 100 * (plotter.indexQuerySeconds() - queriesBefore) / seconds : 0;
  state.counters["index_build_ms"] = 1000 * plotter.indexBuildSeconds();
}

void BM_PlotExampleSheet(benchmark::State& state, const char* ext) { plotSheet(state, exampleSheet(), ext); }
void BM_PlotMillionSheet(benchmark::State& state, const char* ext) { plotSheet(state, largeSheet(), ext); }
BENCHMARK_CAPTURE(BM_PlotExampleSheet, pdf, ".pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotMillionSheet, pdf, ".pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotExampleSheet, png, ".png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotMillionSheet, png, ".png")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
