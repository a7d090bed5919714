#pragma once
// Drawings for the legend's tests: a GIS catalogue built in a few lines, features that
// carry its attributes, a sheet layout to draw into, and what the sheet's block holds,
// read back entity by entity. Texts are measured with the fallback metrics, so widths are
// exact numbers.
#include <string>
#include <vector>

#include "legend/acad_cutline_param.h"
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/ge/ge_scale3d.h"
#include "services/gis_catalogue.h"
#include "tests/fixtures/fallback_metrics_test.h"

class AcDbEntity;

// One entity as the legend's tests look at it.
struct SeenEntity {
  AcDbObjectId id;
  std::string kind;  // drawing-file name: LWPOLYLINE, HATCH, TEXT, INSERT, WIPEOUT
  std::string layer;
  int color = 256;
  std::string linetype;
  double linetypeScale = 1;
  std::vector<AcGePoint2d> points;  // polyline vertices, wipeout boundary
  bool closed = false;
  double width = 0;      // a polyline's constant width
  AcGePoint3d position;  // text, block reference
  double height = 0;     // text
  std::string text;      // text (GBK); block name of a reference; hatch pattern
  AcGeScale3d scale;     // block reference
  double rotation = 0;   // block reference
};

class LegendTest : public FallbackMetricsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A GIS layer of the catalogue being built, on one CAD layer (made when missing), with
  // its caption; written to the drawing by StoreCatalogue.
  CGHGISLayer& AddGisLayer(Adesk::Int32 id, int kind, const char* cadLayer, const char* caption);
  // Writes the catalogue; the summary layer, when given, measures labels in "Standard".
  void StoreCatalogue(Adesk::Int32 summaryLayerId = -1);

  // Features: the entity appended to model space on the GIS layer's first CAD layer (or
  // cadLayer), carrying that layer's attributes.
  AcDbObjectId Feature(AcDbEntity* ent, Adesk::Int32 layerId, const char* cadLayer = nullptr);
  AcDbObjectId AreaFeature(Adesk::Int32 layerId, double x0, double y0, double x1, double y1,
                           const char* cadLayer = nullptr);
  AcDbObjectId LineFeature(Adesk::Int32 layerId, AcGePoint2d a, AcGePoint2d b, const char* cadLayer = nullptr);
  AcDbObjectId PointFeature(Adesk::Int32 layerId, AcGePoint3d at, const char* blockName,
                            const char* cadLayer = nullptr);
  // A block definition holding one rectangle from (x0, y0) to (x1, y1).
  AcDbObjectId SymbolBlock(const char* name, double x0, double y0, double x1, double y1);

  // A linetype of two dashes.
  void AddLinetype(const char* name);

  // The legend's layout values: box w x h, text gap 1, row gap 1, columns of rows entries.
  CAcadCutlineParam Param(double w = 10, double h = 4, int rows = 10) const;

  // What the sheet's block (or another block) holds, in block order; erased ones left out.
  std::vector<SeenEntity> Contents(AcDbObjectId blockId) const;
  // The same of the sheet's block, without the layout's own viewport.
  std::vector<SeenEntity> SheetContents() const;
  static std::vector<std::string> Kinds(const std::vector<SeenEntity>& seen);
  // The texts of the labels in block order.
  static std::vector<std::string> Labels(const std::vector<SeenEntity>& seen);

  CGISCatalogue catalogue;
  AcDbObjectId sheetBlock;
  CString sheetBlockName;
  const char* legendLayer = "图例";
};
