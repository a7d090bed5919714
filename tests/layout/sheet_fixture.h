#pragma once
// A drawing with one sheet to compose: a border of width 2 on its own layer in model
// space, a paper layout, the layout's print record and a template with a map window, a
// position window and a position hatch. Helpers read back what the composition made.
#include <string>
#include <vector>

#include "layout/paper_spatial_config.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/cstring_array.h"
#include "records/layout_xrecord.h"
#include "template/template_param.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

// What a viewport shows, read through a read open.
struct VpView {
  std::string layer;
  AcGePoint3d centre;
  double width = 0, height = 0;
  AcGePoint2d viewCentre;
  double viewHeight = 0, customScale = 0, twist = 0;
  bool locked = false, on = false, clipOn = false;
  int number = 0;
  AcDbObjectId clip;
  std::vector<AcDbObjectId> frozen;
};

class SheetTest : public DbTest {
 protected:
  void SetUp() override;

  // CreateLayoutViewPort with the fixture's layer lists, kept layer, template and paper.
  void compose();

  AcDbObjectId layoutId, layoutBlock, borderLayer, borderId;
  CLayoutXrecord record;
  CTemplateParam templ;
  CPaperSpatialConfig paper;
  CStringArray frontLayers, backLayers, positionLayers;
  CString keptLayer;
  int positionFlag = 0;
};

using tzt::liveEntities;
// The viewports of a block in block order, the layout's overall viewport left out.
std::vector<VpView> sheetViewports(AcDbObjectId blockId);
VpView viewOf(AcDbObjectId viewportId);
// The vertices of a lightweight polyline (plane coordinates).
std::vector<AcGePoint2d> pointsOf(AcDbObjectId polylineId);
// The non-erased entities of the block on that layer.
std::vector<AcDbObjectId> onLayer(AcDbObjectId blockId, const char* layer);
// The id of the layer of that name (null when there is none).
AcDbObjectId layerIdOf(AcDbDatabase* db, const char* name);
// Where a viewport shows a model point on the paper.
AcGePoint2d shownAt(const VpView& vp, const AcGePoint2d& model);
// The same cycle of points within tol, whatever point it starts at.
::testing::AssertionResult sameRing(const std::vector<AcGePoint2d>& got, const std::vector<AcGePoint2d>& expected,
                                    double tol = 1e-9);
