/*
 * Sets up a drawing with a GIS catalogue for legend tests and reads back what was drawn. A test
 * first adds GIS layers to the catalogue in memory, then stores it in the drawing, and only then
 * makes features, because their attributes are built from the stored layers. The area, line and
 * point helpers build an entity and pass it to Feature, which places it in model space and writes
 * the attributes. Contents flattens a block into SeenEntity records, from which the sheet, kind
 * and label views are derived.
 */
#include "tests/legend/legend_fixture.h"

#include <algorithm>

#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/hatch.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "platform/db/wipeout.h"
#include "platform/ed/editor.h"
#include "services/entity_property.h"
#include "services/gis_core.h"
#include "tests/fixtures/drawing_builders.h"

// The base class comes first because the layout and the legend layer are added to its db. The
// editor is reset here too, so that settings left by an earlier test cannot leak into this one.
void LegendTest::SetUp() {
  FallbackMetricsTest::SetUp();
  tzEditor().reset();
  tzt::addLayout(db, "sheet", &sheetBlock);
  AcDbBlockTableRecordPointer block(sheetBlock, AcDb::kForRead);
  sheetBlockName = block->name();
  tzt::addLayer(db, legendLayer);
}

void LegendTest::TearDown() {
  tzEditor().reset();  // system variables and refusals are the editor's, not the drawing's
  FallbackMetricsTest::TearDown();
}

// Viewports are taken out so that tests compare only the other entities; those keep their order in
// the block.
std::vector<SeenEntity> LegendTest::SheetContents() const {
  std::vector<SeenEntity> seen = Contents(sheetBlock);
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](const SeenEntity& s) { return s.kind == "VIEWPORT"; }),
             seen.end());
  return seen;
}

// Returns the entry inside the catalogue, not the local copy, so a test can still adjust the
// layer. Such changes reach the drawing only through a later StoreCatalogue.
CGHGISLayer& LegendTest::AddGisLayer(Adesk::Int32 id, int kind, const char* cadLayer, const char* caption) {
  // The CAD layer is added only if the drawing lacks it, which lets several GIS layers share one.
  if (AcDbSymbolTable::lookupRecord(db->layerTableId(), cadLayer).isNull()) tzt::addLayer(db, cadLayer);
  CGHGISLayer layer;
  layer.m_layerId = id;
  layer.m_layerName = caption;
  layer.m_geometryType = kind;
  layer.m_standLayers.push_back(cadLayer);
  layer.m_cadLayerInfo.m_caption = caption;
  layer.m_cadLayerInfo.m_colorIndex = 3;
  catalogue.m_layers.push_back(layer);
  return catalogue.m_layers.back();
}

// Call this after the last AddGisLayer and before the first feature. Only the layer whose id
// equals summaryLayerId gets a text style; the others stay as they were added.
void LegendTest::StoreCatalogue(Adesk::Int32 summaryLayerId) {
  catalogue.m_summaryLayerId = summaryLayerId;
  for (CGHGISLayer& layer : catalogue.m_layers) {
    if (layer.m_layerId != summaryLayerId) continue;
    layer.m_cadLayerInfo.m_textStyle = "Standard";  // its text layer's style
  }
  ASSERT_EQ(WriteGisCatalogue(db, catalogue), Acad::eOk);
}

// Appends a newly created entity to model space and gives it the attributes of its GIS layer. The
// layer id must already be in the catalogue.
AcDbObjectId LegendTest::Feature(AcDbEntity* ent, Adesk::Int32 layerId, const char* cadLayer) {
  const CGHGISLayer* layer = catalogue.FindLayer(layerId);
  EXPECT_NE(layer, nullptr) << "layer " << layerId << " is not in the catalogue";
  // Without cadLayer the entity goes on the first CAD layer listed for its GIS layer; passing a
  // name puts it elsewhere while its attributes still name layerId.
  ent->setLayer(cadLayer != nullptr ? CString(cadLayer) : layer->m_standLayers.front());
  const AcDbObjectId id = tzt::appendTo(tzt::modelSpace(db), ent);
  CFigureInfo info;
  // This looks the layer up again outside the in-memory catalogue. If it is not found, the entity
  // stays in the drawing without attributes and the test is marked as failed.
  const CGHGISLayer* stored = getLayer(layerId);
  EXPECT_NE(stored, nullptr) << "store the catalogue before making features";
  if (stored != nullptr && info.SetLayer(stored)) {
    EXPECT_NE(WriteEntityProperty(id, info, 1), 0);
  }
  return id;
}

AcDbObjectId LegendTest::AreaFeature(Adesk::Int32 layerId, double x0, double y0, double x1, double y1,
                                     const char* cadLayer) {
  AcDbPolyline* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(x0, y0));
  pl->addVertexAt(1, AcGePoint2d(x1, y0));
  pl->addVertexAt(2, AcGePoint2d(x1, y1));
  pl->addVertexAt(3, AcGePoint2d(x0, y1));
  // The flag supplies the fourth side, so the ring has four vertices and does not repeat the first
  // one.
  pl->setClosed(true);
  return Feature(pl, layerId, cadLayer);
}

AcDbObjectId LegendTest::LineFeature(Adesk::Int32 layerId, AcGePoint2d a, AcGePoint2d b, const char* cadLayer) {
  AcDbPolyline* pl = new AcDbPolyline;
  pl->addVertexAt(0, a);
  pl->addVertexAt(1, b);
  return Feature(pl, layerId, cadLayer);
}

// The block must exist before the call, for example through SymbolBlock, since only its name is
// looked up here.
AcDbObjectId LegendTest::PointFeature(Adesk::Int32 layerId, AcGePoint3d at, const char* blockName,
                                      const char* cadLayer) {
  const AcDbObjectId block = AcDbSymbolTable::lookupRecord(db->blockTableId(), blockName);
  EXPECT_FALSE(block.isNull()) << "no block " << blockName;
  return Feature(new AcDbBlockReference(at, block), layerId, cadLayer);
}

AcDbObjectId LegendTest::SymbolBlock(const char* name, double x0, double y0, double x1, double y1) {
  const AcDbObjectId block = tzt::addBlock(db, name);
  tzt::addRectangle(block, x0, y0, x1, y1);
  return block;
}

void LegendTest::AddLinetype(const char* name) {
  AcDbLinetypeTable* raw = nullptr;
  ASSERT_EQ(db->getLinetypeTable(raw, AcDb::kForWrite), Acad::eOk);
  // The smart pointer takes over the table opened for write and closes it on every way out,
  // including the early return of a failed ASSERT.
  AcDbObjectPointer<AcDbLinetypeTable> table;
  table.acquire(raw);
  AcDbObjectPointer<AcDbLinetypeTableRecord> rec;
  rec.create();
  rec->setName(name);
  rec->setNumDashes(2);
  rec->setDashLengthAt(0, 1.0);
  rec->setDashLengthAt(1, -0.5);
  // A positive length is a dash and a negative one a gap, and the pattern length adds their
  // absolute values: 1.0 + 0.5 = 1.5.
  rec->setPatternLength(1.5);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, rec.object()), Acad::eOk);
}

// Fills in the box size, gaps, row limit and layer, and sets both flags to 1. The result is a
// copy, so a test can change single values without affecting others.
CAcadCutlineParam LegendTest::Param(double w, double h, int rows) const {
  CAcadCutlineParam p;
  p.m_hasLegendStartPoint = 1;
  p.m_hasLegendParams = 1;
  p.m_boxWidth = w;
  p.m_boxHeight = h;
  p.m_rowGap = 1;
  p.m_textGap = 1;
  p.m_columnGap = 2;
  p.m_rowsPerColumn = rows;
  p.m_layerName = legendLayer;
  return p;
}

// Lists the entities in the block's own order, which tests can rely on when they compare
// sequences. A block that cannot be opened gives an empty list.
std::vector<SeenEntity> LegendTest::Contents(AcDbObjectId blockId) const {
  std::vector<SeenEntity> out;
  AcDbBlockTableRecordPointer block(blockId, AcDb::kForRead);
  if (!block) return out;
  for (const AcDbObjectId& id : block->entityIds()) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (!ent) continue;  // erased
    SeenEntity s;
    s.id = id;
    s.kind = ent->isA()->dxfName() != nullptr ? ent->isA()->dxfName() : "?";
    s.layer = ent->layer().str();
    s.color = ent->colorIndex();
    s.linetype = ent->linetype().str();
    s.linetypeScale = ent->linetypeScale();
    // The fields filled from here on depend on the kind, and the rest keep their defaults. In
    // particular, text holds the string of a text, the block name of a reference or the pattern
    // name of a hatch.
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent.object())) {
      for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        pl->getPointAt(i, p);
        s.points.push_back(p);
      }
      s.closed = pl->isClosed();
      pl->getConstantWidth(s.width);
    } else if (const AcDbText* t = AcDbText::cast(ent.object())) {
      s.position = t->position();
      s.height = t->height();
      s.text = t->textString().str();
    } else if (const AcDbBlockReference* r = AcDbBlockReference::cast(ent.object())) {
      s.position = r->position();
      s.scale = r->scaleFactors();
      s.rotation = r->rotation();
      // The reference stores only the id of its definition, so the definition is opened to get the
      // name; if that fails, text stays empty.
      AcDbBlockTableRecordPointer def(r->blockTableRecord(), AcDb::kForRead);
      if (def) s.text = def->name().str();
    } else if (const AcDbHatch* h = AcDbHatch::cast(ent.object())) {
      s.text = h->patternName();
    } else if (const AcDbWipeout* w = AcDbWipeout::cast(ent.object())) {
      const AcArray<AcGePoint2d> b = w->boundary();
      for (int i = 0; i < b.length(); ++i) s.points.push_back(b[i]);
    }
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> LegendTest::Kinds(const std::vector<SeenEntity>& seen) {
  std::vector<std::string> kinds;
  for (const SeenEntity& s : seen) kinds.push_back(s.kind);
  return kinds;
}

// The kind has to be tested because block references and hatches use the text field as well;
// without it their names would appear among the labels.
std::vector<std::string> LegendTest::Labels(const std::vector<SeenEntity>& seen) {
  std::vector<std::string> labels;
  for (const SeenEntity& s : seen)
    if (s.kind == "TEXT") labels.push_back(s.text);
  return labels;
}
