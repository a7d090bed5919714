/*
 * Builds the drawing, print record and template for one sheet, runs CreateLayoutViewPort on them
 * and reads the outcome back into plain values. SetUp fills the members with a working set, a test
 * changes those it is about, and compose passes them on as they stand. The free functions open
 * objects for reading, copy what they need and close them again, so their results can be compared
 * with nothing left open. They take ids as arguments and also serve tests built on other fixtures.
 */
#include "tests/layout/sheet_fixture.h"

#include "layout/layout_viewport.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table.h"
#include "platform/db/viewport.h"
#include <cmath>
#include "tests/fixtures/drawing_builders.h"

void SheetTest::SetUp() {
  DbTest::SetUp();
  borderLayer = tzt::addLayer(db, "Border", 3);
  layoutId = tzt::addLayout(db, "Sheet1", &layoutBlock);
  // The border: 400 x 300 drawing units, drawn with width 2, inside a wider plan.
  tzt::addRectangle(tzt::modelSpace(db), 0, 0, 4000, 3000);
  // The corners are (1000, 2000) and (1400, 2300), well away from the origin, so a mix-up of model
  // and paper coordinates shows in the numbers.
  borderId = tzt::addRectangle(tzt::modelSpace(db), 1000, 2000, 1400, 2300, 2, "Border");
  record.m_layoutName = "Sheet1";
  record.m_layoutId = layoutId;
  record.m_layoutBlockId = layoutBlock;
  record.m_borderId = borderId;
  record.m_scaleDenominator = "1000";
  record.m_positionWindowMode = 1;  // the whole drawing
  // The template lies on the paper 5 units off the origin.
  paper.m_originX = 5;
  paper.m_originY = 5;
  // The map window measures 400 x 300 (415 - 15 by 315 - 15), the border's size without its line
  // width. The position window beside it is 70 x 50.
  templ.m_minPoint = AcGePoint3d(15, 15, 0);
  templ.m_maxPoint = AcGePoint3d(415, 315, 0);
  templ.m_posMinPoint = AcGePoint3d(425, 15, 0);
  templ.m_posMaxPoint = AcGePoint3d(495, 65, 0);
  templ.m_hasPosWindow = 1;
  templ.m_posHatchPattern = "ANSI31";
  templ.m_posHatchAngle = "45";
  templ.m_posHatchScale = "1";
  templ.m_posHatchColor.setColorIndex(1);
  templ.m_hasPosHatch = 1;
}

void SheetTest::compose() {
  CreateLayoutViewPort(borderId, record, frontLayers, backLayers, positionLayers, keptLayer, templ, paper,
                       positionFlag);
}

VpView viewOf(AcDbObjectId id) {
  VpView v;
  AcDbViewport* vp = nullptr;
  if (acdbOpenObject(vp, id, AcDb::kForRead) != Acad::eOk) {
    // Records the failure without ending the test; the caller gets a VpView with its default
    // values.
    ADD_FAILURE() << "viewport does not open";
    return v;
  }
  v.layer = vp->layer().str();
  v.centre = vp->centerPoint();
  v.width = vp->width();
  v.height = vp->height();
  v.viewCentre = vp->viewCenter();
  v.viewHeight = vp->viewHeight();
  v.customScale = vp->customScale();
  v.twist = vp->twistAngle();
  v.locked = vp->isLocked();
  v.on = vp->isOn();
  v.clipOn = vp->isNonRectClipOn();
  v.number = vp->number();
  v.clip = vp->nonRectClipEntityId();
  AcDbObjectIdArray frozen;
  vp->getFrozenLayerList(frozen);
  for (int i = 0; i < frozen.length(); ++i) v.frozen.push_back(frozen[i]);
  vp->close();
  return v;
}

std::vector<VpView> sheetViewports(AcDbObjectId blockId) {
  std::vector<VpView> out;
  for (const AcDbObjectId& id : liveEntities(blockId)) {
    AcDbViewport* vp = nullptr;
    // The typed open also filters: an entity that is not a viewport does not open as one and is
    // passed over.
    if (acdbOpenObject(vp, id, AcDb::kForRead) != Acad::eOk) continue;
    const int number = vp->number();
    // Closed before viewOf opens the same viewport again, so the two opens do not overlap.
    vp->close();
    // Number 1 belongs to the layout's overall viewport.
    if (number != 1) out.push_back(viewOf(id));
  }
  return out;
}

std::vector<AcGePoint2d> pointsOf(AcDbObjectId id) {
  std::vector<AcGePoint2d> out;
  AcDbPolyline* pl = nullptr;
  if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk) {
    ADD_FAILURE() << "polyline does not open";
    return out;
  }
  for (unsigned int i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    out.push_back(p);
  }
  pl->close();
  return out;
}

std::vector<AcDbObjectId> onLayer(AcDbObjectId blockId, const char* layer) {
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& id : liveEntities(blockId)) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    // Layer names compare without regard to case, as they do in AutoCAD, so "KEEP" finds an entity
    // on "Keep".
    if (ent->layer().CompareNoCase(layer) == 0) out.push_back(id);
    ent->close();
  }
  return out;
}

AcDbObjectId layerIdOf(AcDbDatabase* d, const char* name) {
  return AcDbSymbolTable::lookupRecord(d->layerTableId(), name);
}

AcGePoint2d shownAt(const VpView& vp, const AcGePoint2d& model) {
  // The offset from the view's centre is scaled and added to the viewport's centre on the paper.
  // With centre (200, 150), view centre (1200, 2150) and scale 0.5, model point (1000, 2000) lands
  // at (100, 75). The twist is not applied, so this holds for untwisted views.
  return AcGePoint2d(vp.centre.x + (model.x - vp.viewCentre.x) * vp.customScale,
                     vp.centre.y + (model.y - vp.viewCentre.y) * vp.customScale);
}

::testing::AssertionResult sameRing(const std::vector<AcGePoint2d>& got, const std::vector<AcGePoint2d>& expected,
                                    double tol) {
  auto show = [](const std::vector<AcGePoint2d>& pts) {
    std::string s;
    for (const AcGePoint2d& p : pts) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
  };
  if (got.size() == expected.size()) {
    // Tries each vertex of got as the one that pairs with expected[0]. For got C, A, B and
    // expected A, B, C the match comes at start 1. The direction counts: a ring run the other way
    // round fails. Two empty lists fail as well, since there is no start to try.
    for (std::size_t start = 0; start < got.size(); ++start) {
      bool all = true;
      for (std::size_t i = 0; i < got.size() && all; ++i) {
        const AcGePoint2d& g = got[(start + i) % got.size()];
        all = std::fabs(g.x - expected[i].x) <= tol && std::fabs(g.y - expected[i].y) <= tol;
      }
      if (all) return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "got " << show(got) << "expected " << show(expected);
}
