// The legend of one sheet in a drawing of a million planning features on 50 CAD layers
// (30 area, 15 line and 5 point layers), with a border holding about 2,000 of them: old
// legend erased, features searched, one per layer kept, entries drawn and scaled, after
// the selection index is built. A time that grew with the drawing would show a walk over
// model space.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "layout/create_cut_line.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/host_services.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/layout_manager.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "records/layout_xrecord.h"
#include "services/entity_property.h"
#include "services/gis_catalogue.h"
#include "services/gis_core.h"
#include "services/model_space_index.h"
#include "template/template_param.h"

namespace {

constexpr int kFeatures = 1000000;
constexpr int kSide = 1000;  // features on a grid of 1000 x 1000, 10 apart
constexpr int kLayers = 50;

int kindOf(int layer) { return layer < 30 ? 2 : layer < 45 ? 1 : 0; }

struct Plan {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId layoutBlock;
  CCutlineStyleArray styles;
  AcArray<AcGePoint2d> border;
};

void addLayer(AcDbDatabase* db, const std::string& name) {
  AcDbLayerTablePointer table(db, AcDb::kForWrite);
  AcDbObjectPointer<AcDbLayerTableRecord> rec;
  rec.create();
  rec->setName(name.c_str());
  table->add(rec.object());
}

// Built once and kept until the process ends (never destroyed, so no order of static
// destruction matters to it).
Plan& plan() {
  static Plan& p = *new Plan;
  if (p.db) return p;
  p.db.reset(new AcDbDatabase(true));
  AcDbDatabase* db = p.db.get();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  CGISCatalogue cat;
  for (int i = 0; i < kLayers; ++i) {
    const std::string name = "L" + std::to_string(i);
    addLayer(db, name);
    CGHGISLayer layer;
    layer.m_layerId = 1000 + i;
    layer.m_layerName = name.c_str();
    layer.m_geometryType = kindOf(i);
    layer.m_standLayers.push_back(name.c_str());
    layer.m_cadLayerInfo.m_caption = ("图层" + std::to_string(i)).c_str();
    layer.m_cadLayerInfo.m_styleText = kindOf(i) == 0 ? "SYM" : "";
    layer.m_cadLayerInfo.m_textStyle = "Standard";
    cat.m_layers.push_back(layer);
    CCutlineStyle style;
    style.m_layerId = layer.m_layerId;
    style.m_selected = 1;
    style.m_drawFrame = 1;
    style.m_fillMode = kindOf(i) == 2 ? 1 : 0;
    p.styles.Add(style);
  }
  cat.m_summaryLayerId = 1000;
  WriteGisCatalogue(db, cat);
  {
    AcDbBlockTablePointer blocks(db, AcDb::kForWrite);
    AcDbObjectPointer<AcDbBlockTableRecord> sym;
    sym.create();
    sym->setName("SYM");
    AcDbObjectId symId;
    blocks->add(symId, sym.object());
    AcDbPolyline* box = new AcDbPolyline;
    for (unsigned int v = 0; v < 4; ++v)
      box->addVertexAt(v, AcGePoint2d(v == 1 || v == 2 ? 1 : -1, v < 2 ? -1 : 1));
    box->setClosed(true);
    sym->appendAcDbEntity(box);
    box->close();
  }
  std::vector<CFigureInfo> infos(kLayers);
  for (int i = 0; i < kLayers; ++i) infos[i].SetLayer(getLayer(1000 + i));
  const AcDbObjectId symId = AcDbSymbolTable::lookupRecord(db->blockTableId(), "SYM");
  AcDbBlockTableRecordPointer ms(db->modelSpaceId(), AcDb::kForWrite);
  for (int n = 0; n < kFeatures; ++n) {
    const double x = (n % kSide) * 10.0, y = (n / kSide) * 10.0;
    const int layer = (n * 7 + n / kSide) % kLayers;
    AcDbEntity* ent = nullptr;
    if (kindOf(layer) == 0) {
      ent = new AcDbBlockReference(AcGePoint3d(x + 4, y + 4, 0), symId);
    } else {
      AcDbPolyline* pl = new AcDbPolyline;
      pl->addVertexAt(0, AcGePoint2d(x, y));
      pl->addVertexAt(1, AcGePoint2d(x + 8, y));
      if (kindOf(layer) == 2) {
        pl->addVertexAt(2, AcGePoint2d(x + 8, y + 8));
        pl->addVertexAt(3, AcGePoint2d(x, y + 8));
        pl->setClosed(true);
      }
      ent = pl;
    }
    ent->setLayer(("L" + std::to_string(layer)).c_str());
    ms->appendAcDbEntity(ent);
    WriteEntityProperty(ent, infos[layer], 1);
    ent->close();
  }
  ms.close();
  AcDbObjectId layoutId;
  acdbHostApplicationServices()->layoutManager()->createLayout("sheet", layoutId, p.layoutBlock);
  // About 2,000 features: a square of 45 x 45 grid cells in the middle.
  for (auto [x, y] : {std::pair{4000.0, 4000.0}, {4450.0, 4000.0}, {4450.0, 4450.0}, {4000.0, 4450.0}})
    p.border.append(AcGePoint2d(x, y));
  return p;
}

void drawLegend(Plan& p) {
  CLayoutXrecord record;
  record.m_layoutBlockId = p.layoutBlock;
  record.m_cutlineLayer = "图例";
  CTemplateParam templ;
  templ.m_hasLegendStartPoint = templ.m_hasLegendParams = 1;
  templ.m_legendParam1 = 8;
  templ.m_legendParam2 = 4;
  templ.m_legendParam3 = 2;
  templ.m_legendParam4 = 10;
  templ.m_legendParam5 = 2;
  templ.m_legendParam6 = 5;
  CreateCutLine(record, templ, AcGePoint3d(305, 180, 0), CFontConfig(), p.styles, p.border, 1.0);
}

// The index is built by the first search of a drawing, once: its time is reported as the
// counter index_build_ms of the first run, the legend's own time by the benchmark.
void BM_SheetLegend(benchmark::State& state) {
  Plan& p = plan();
  acdbHostApplicationServices()->setWorkingDatabase(p.db.get());
  static double buildMs = -1;
  if (buildMs < 0) {
    const auto start = std::chrono::steady_clock::now();
    CModelSpaceIndex::Of(p.db.get())->size();
    buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  for (auto _ : state) drawLegend(p);
  int entries = 0;  // one label each
  AcDbBlockTableRecordPointer block(p.layoutBlock, AcDb::kForRead);
  for (const AcDbObjectId& id : block->entityIds()) {
    AcDbObjectPointer<AcDbText> label(id, AcDb::kForRead);
    if (label) ++entries;
  }
  state.counters["entries"] = entries;
  state.counters["index_build_ms"] = buildMs;
  state.counters["features"] = kFeatures;
}
BENCHMARK(BM_SheetLegend)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
