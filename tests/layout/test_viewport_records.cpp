/*
 * Checks the records that describe a sheet viewport and the mapping derived from them. The matrix
 * tests build a CViewportParam from a paper and a model window and compare GetTransferMatrix with
 * positions worked out by hand or by the viewport's own view. The remaining tests cover copying of
 * the parameter and print records, lookup of layer names by list, and the X factor read from a
 * block reference. Failing calls return 0 and must leave their output argument as it was.
 */
#include <gtest/gtest.h>

#include "layout/border_print_xml.h"
#include "layout/template_x_scale.h"
#include "layout/transfer_matrix.h"
#include "layout/viewport_param.h"
#include "platform/db/block_reference.h"
#include "platform/ge/ge_matrix3d.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

// Init takes the paper maximum before the minimum but the model minimum first, so this helper puts
// both pairs in min, max order. Swapping the first two points would turn the paper window inside
// out.
CViewportParam window(AcGePoint3d paperMin, AcGePoint3d paperMax, AcGePoint2d modelMin, AcGePoint2d modelMax,
                      double scale = 0) {
  CViewportParam p;
  p.Init("", scale, paperMax, paperMin, modelMin, modelMax, AcDbObjectId::kNull, AcDbObjectIdArray());
  return p;
}

TEST(TransferMatrix, UsesTheLargerRatioAndMapsCentreToCentre) {
  // Model 100 x 50 in paper 200 x 200: kx = 0.5 > ky = 0.25, so k = 0.5.
  const CViewportParam p = window({0, 0, 0}, {200, 200, 0}, {1000, 2000}, {1100, 2050});
  AcGeMatrix3d m;
  ASSERT_EQ(GetTransferMatrix(p, m), 1);
  const AcGePoint3d centre = m * AcGePoint3d(1050, 2025, 0);
  EXPECT_NEAR(centre.x, 100, 1e-9);
  EXPECT_NEAR(centre.y, 100, 1e-9);
  // The corner lies 50 and 25 from the model centre (1050, 2025); divided by k = 0.5 that is 100
  // and 50, added to the paper centre (100, 100).
  const AcGePoint3d corner = m * AcGePoint3d(1100, 2050, 0);
  EXPECT_NEAR(corner.x, 200, 1e-9);  // (X - M) / k
  EXPECT_NEAR(corner.y, 150, 1e-9);
}

TEST(TransferMatrix, IsTheViewportsOwnMappingAtScaleThousandTimesK) {
  // Equal ratios: k = ky = 2; the position viewport is drawn at 1000 k = 2000.
  const CViewportParam p = window({10, 20, 0}, {110, 70, 0}, {0, 0}, {200, 100}, 2000);
  AcGeMatrix3d m;
  ASSERT_EQ(GetTransferMatrix(p, m), 1);
  VpView vp;
  vp.centre = AcGePoint3d(60, 45, 0);
  vp.viewCentre = AcGePoint2d(100, 50);
  // With scale 2000 this is 0.5, the inverse of k = 2. The point (37, 81) then lands at x = 60 +
  // (37 - 100) * 0.5 = 28.5 and y = 45 + (81 - 50) * 0.5 = 60.5 by either route.
  vp.customScale = 1000 / p.m_scale;
  for (const AcGePoint2d& x : {AcGePoint2d(0, 0), AcGePoint2d(37, 81), AcGePoint2d(200, 100)}) {
    const AcGePoint3d q = m * AcGePoint3d(x.x, x.y, 0);
    const AcGePoint2d shown = shownAt(vp, x);
    EXPECT_NEAR(q.x, shown.x, 1e-9);
    EXPECT_NEAR(q.y, shown.y, 1e-9);
  }
}

TEST(TransferMatrix, DegenerateWindowsLeaveTheMatrixUntouched) {
  const CViewportParam cases[] = {
      window({0, 0, 0}, {0, 100, 0}, {0, 0}, {10, 10}),
      window({0, 0, 0}, {100, 0, 0}, {0, 0}, {10, 10}),
      window({0, 0, 0}, {100, 100, 0}, {5, 0}, {5, 10}),
      window({0, 0, 0}, {100, 100, 0}, {0, 7}, {10, 7}),
  };
  for (const CViewportParam& p : cases) {
    // Starting from a translation and not the identity also exposes a function that resets the
    // matrix before it gives up. The four windows lack paper width, paper height, model width and
    // model height in turn.
    AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
    EXPECT_EQ(GetTransferMatrix(p, m), 0);
    EXPECT_EQ(m, AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
  }
}

using ViewportParam = DbTest;

TEST_F(ViewportParam, InitSetsAllButTheReservedValuesAndCopiesReplaceTheList) {
  const AcDbObjectId a = tzt::addLayer(db, "A"), b = tzt::addLayer(db, "B");
  CViewportParam p;
  p.m_reservedValue1 = 7;
  AcDbObjectIdArray frozen;
  frozen.append(a);
  frozen.append(b);
  p.Init("Front", 500, {3, 4, 0}, {1, 2, 0}, {10, 20}, {30, 40}, a, frozen);
  EXPECT_EQ(p.m_reservedValue1, 7);
  EXPECT_EQ(p.m_layerName, "Front");
  EXPECT_EQ(p.m_scale, 500);
  EXPECT_EQ(p.m_clipBoundaryId, a);
  ASSERT_EQ(p.m_frozenLayerIds.length(), 2);
  // Init from the record's own list keeps it.
  p.Init("Front", 500, {3, 4, 0}, {1, 2, 0}, {10, 20}, {30, 40}, a, p.m_frozenLayerIds);
  // Here the argument is the very list being replaced, so emptying the member before reading the
  // argument would lose both layers.
  EXPECT_EQ(p.m_frozenLayerIds.length(), 2);
  CViewportParam q;
  // Three entries are put in first because the copy has two: appending would leave five, and
  // overwriting without shortening would leave three.
  q.m_frozenLayerIds.append(b);
  q.m_frozenLayerIds.append(b);
  q.m_frozenLayerIds.append(b);
  q = p;
  ASSERT_EQ(q.m_frozenLayerIds.length(), 2);
  EXPECT_EQ(q.m_frozenLayerIds[0], a);
  EXPECT_EQ(q.m_reservedValue1, 7);
  const CViewportParam r(q);
  EXPECT_EQ(r.m_modelMaxPoint.y, 40);
  EXPECT_EQ(r.m_frozenLayerIds.length(), 2);
}

TEST(BorderPrintXml, FindsIgnoringCaseAndAssignsEveryList) {
  CBorderPrintXml x;
  x.m_reservedWord = 9;
  x.m_frontLayers.Add("Roads");
  x.m_backLayers.Add("道路");
  x.m_positionLayers.Add("Rivers");
  EXPECT_EQ(x.FindFrontLayer("ROADS"), 1);
  // Rivers is only in the position list, so 0 here shows that the front lookup does not search the
  // other lists.
  EXPECT_EQ(x.FindFrontLayer("Rivers"), 0);
  EXPECT_EQ(x.FindBackLayer("道路"), 1);
  EXPECT_EQ(x.FindPositionLayer("rivers"), 1);
  CBorderPrintXml y;
  y.m_frontLayers.Add("Old");
  y = x;
  EXPECT_EQ(y.m_reservedWord, 9);
  EXPECT_EQ(y.m_frontLayers.GetSize(), 1);
  EXPECT_EQ(y.FindFrontLayer("Old"), 0);
  EXPECT_EQ(y.FindBackLayer("道路"), 1);
}

using TemplateXScale = DbTest;

TEST_F(TemplateXScale, ReadsTheXFactorOfAReferenceOnly) {
  const AcDbObjectId block = tzt::addBlock(db, "Frame");
  AcDbBlockReference* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), block);
  // The X and Y factors differ, so reading the wrong axis would give 3.
  ref->setScaleFactors(AcGeScale3d(2, 3, 1));
  const AcDbObjectId refId = tzt::appendTo(tzt::modelSpace(db), ref);
  double x = -1;
  EXPECT_EQ(getTemplateXScale(refId, x), 1);
  EXPECT_EQ(x, 2);
  // The sentinel must survive both failing calls below: an entity that is no block reference, and
  // a null id.
  x = -1;
  EXPECT_EQ(getTemplateXScale(tzt::addRectangle(tzt::modelSpace(db), 0, 0, 1, 1), x), 0);
  EXPECT_EQ(getTemplateXScale(AcDbObjectId::kNull, x), 0);
  EXPECT_EQ(x, -1);
}

}  // namespace
