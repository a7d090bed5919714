/*
 * Checks the link between a viewport's paper size, view height and custom scale, and the
 * operations that must keep it: setters, transforms and id remapping. The scale is the paper
 * height divided by the view height, so changing one of them moves another. Refused input must
 * leave the viewport as it was, which the tests show by reading the old values back after the
 * error. Most tests append a viewport to paper space through the fixture and reopen it by id,
 * closing it at the end; some use one on the stack that belongs to no database.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/id_map.h"
#include "platform/db/viewport.h"
#include "platform/db/wipeout.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

// NaN fails every ordered comparison, so a check written as "value <= 0" would let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Adds builders for a viewport and for a plain entity, both appended to paper space, and a reader
// for the frozen layers.
class DbViewport : public DbTest {
 protected:
  // A viewport in paper space: w x h paper units at c, closed.
  AcDbObjectId addViewport(const AcGePoint3d& c, double w, double h) {
    // The size is set before the viewport is appended, and only the id is handed back, so a test
    // has to open the object itself in the mode it needs.
    AcDbViewport* vp = new AcDbViewport;
    EXPECT_EQ(vp->setCenterPoint(c), Acad::eOk);
    EXPECT_EQ(vp->setWidth(w), Acad::eOk);
    EXPECT_EQ(vp->setHeight(h), Acad::eOk);
    return tzt::appendTo(db->paperSpaceId(), vp);
  }
  // The wipeout only serves as an entity that is not a layer and can act as a clip. A triangle is
  // enough, since a boundary needs three distinct corners.
  AcDbObjectId addEntity() {
    AcDbWipeout* w = new AcDbWipeout;
    AcArray<AcGePoint2d> pts;
    pts.append(AcGePoint2d(0, 0));
    pts.append(AcGePoint2d(1, 0));
    pts.append(AcGePoint2d(0, 1));
    EXPECT_EQ(w->setBoundary(pts), Acad::eOk);
    return tzt::appendTo(db->paperSpaceId(), w);
  }
  // Copies the ids in their stored order, so a comparison checks the order and repeated entries as
  // well as membership.
  std::vector<AcDbObjectId> frozen(AcDbViewport* vp) {
    AcDbObjectIdArray ids;
    EXPECT_EQ(vp->getFrozenLayerList(ids), Acad::eOk);
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
  }
};

// Until a view height or scale is given, the view height follows the paper height: a height of 9
// shows 9 units and the scale stays 1.
TEST_F(DbViewport, ANewViewportShowsItsOwnPaperHeightAtScaleOne) {
  AcDbViewport vp;
  EXPECT_DOUBLE_EQ(vp.customScale(), 1.0);
  ASSERT_EQ(vp.setHeight(9.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(vp.viewHeight(), 9.0);
  EXPECT_DOUBLE_EQ(vp.customScale(), 1.0);
  EXPECT_TRUE(vp.isOn());
  EXPECT_FALSE(vp.isLocked());
  EXPECT_EQ(vp.number(), 0);
  EXPECT_TRUE(vp.viewDirection().isEqualTo(AcGeVector3d::kZAxis));
}

// The steps run on one viewport, each starting from the last: 30 / 2 gives the view height 15,
// then 60 / 15 = 4, then 60 / 120 = 0.5.
TEST_F(DbViewport, CustomScaleIsPaperHeightOverViewHeight) {
  AcDbObjectId id = addViewport(AcGePoint3d(10, 10, 0), 40, 30);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForWrite), Acad::eOk);
  // 1:500 drawn in millimetres of paper per metre of model: 1000 / 500.
  ASSERT_EQ(vp->setCustomScale(2.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(vp->viewHeight(), 15.0);
  // Once given, the view height stays when the paper height changes: the scale follows.
  ASSERT_EQ(vp->setHeight(60.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(vp->viewHeight(), 15.0);
  EXPECT_DOUBLE_EQ(vp->customScale(), 4.0);
  ASSERT_EQ(vp->setViewHeight(120.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(vp->customScale(), 0.5);
  vp->close();
}

TEST_F(DbViewport, RefusedValuesChangeNothing) {
  AcDbObjectId id = addViewport(AcGePoint3d(0, 0, 0), 4, 3);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForWrite), Acad::eOk);
  // The view height differs from the paper height of 3, so the scale to be kept is 0.5 and not the
  // default 1; a reset would show.
  ASSERT_EQ(vp->setViewHeight(6.0), Acad::eOk);
  for (double bad : {0.0, -1.0, kNaN, kInf, -kInf}) {
    EXPECT_EQ(vp->setCustomScale(bad), Acad::eInvalidInput) << bad;
    EXPECT_EQ(vp->setViewHeight(bad), Acad::eInvalidInput) << bad;
    EXPECT_EQ(vp->setWidth(bad), Acad::eInvalidInput) << bad;
    EXPECT_EQ(vp->setHeight(bad), Acad::eInvalidInput) << bad;
  }
  // The value is positive and finite, so a simple range check accepts it, but 3 / 1e-320 is about
  // 3e320 and the largest double is about 1.8e308. The result has to be checked too.
  EXPECT_EQ(vp->setCustomScale(1e-320), Acad::eInvalidInput);  // the view height would overflow
  EXPECT_EQ(vp->setTwistAngle(kNaN), Acad::eInvalidInput);
  EXPECT_EQ(vp->setViewDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(vp->setCenterPoint(AcGePoint3d(kNaN, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(vp->setNumber(-1), Acad::eInvalidInput);
  EXPECT_DOUBLE_EQ(vp->viewHeight(), 6.0);
  EXPECT_DOUBLE_EQ(vp->width(), 4.0);
  EXPECT_DOUBLE_EQ(vp->height(), 3.0);
  EXPECT_DOUBLE_EQ(vp->customScale(), 0.5);
  EXPECT_TRUE(vp->centerPoint().isEqualTo(AcGePoint3d::kOrigin));

  // The armed fault makes a valid scale fail for this viewport. Its status, eRefused, differs from
  // the eInvalidInput of bad values, so callers can tell them apart, and the view height of 6 has
  // to survive here too.
  db->faultPlan().arm(AcDbFaultPlan::kCustomScale, id);
  EXPECT_EQ(vp->setCustomScale(2.0), Acad::eRefused);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kCustomScale), 1);
  EXPECT_DOUBLE_EQ(vp->viewHeight(), 6.0);
  vp->close();
}

// Layers are listed in the order they were first frozen. The first call gives b, a although b
// comes twice; the second skips a, already there, and adds c at the end.
TEST_F(DbViewport, FreezesEachLayerOnceThawsAndLists) {
  AcDbObjectId a = tzt::addLayer(db, "A");
  AcDbObjectId b = tzt::addLayer(db, "B");
  AcDbObjectId c = tzt::addLayer(db, "C");
  AcDbObjectId id = addViewport(AcGePoint3d(0, 0, 0), 4, 3);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForWrite), Acad::eOk);
  AcDbObjectIdArray ids;
  ids.append(b);
  ids.append(a);
  ids.append(b);
  ASSERT_EQ(vp->freezeLayersInViewport(ids), Acad::eOk);
  AcDbObjectIdArray again;
  again.append(a);
  again.append(c);
  ASSERT_EQ(vp->freezeLayersInViewport(again), Acad::eOk);
  EXPECT_EQ(frozen(vp), (std::vector<AcDbObjectId>{b, a, c}));
  EXPECT_TRUE(vp->isLayerFrozenInViewport(a));
  EXPECT_FALSE(vp->isLayerFrozenInViewport(db->layerZero()));
  EXPECT_FALSE(vp->isLayerFrozenInViewport(AcDbObjectId::kNull));

  AcDbObjectIdArray thaw;
  thaw.append(a);
  thaw.append(db->layerZero());  // not frozen: nothing to do
  ASSERT_EQ(vp->thawLayersInViewport(thaw), Acad::eOk);
  EXPECT_EQ(frozen(vp), (std::vector<AcDbObjectId>{b, c}));
  ASSERT_EQ(vp->thawAllLayersInViewport(), Acad::eOk);
  EXPECT_TRUE(frozen(vp).empty());
  vp->close();
}

// A list with one bad id is refused as a whole.
TEST_F(DbViewport, AnIdThatIsNoLayerFreezesNothing) {
  AcDbObjectId a = tzt::addLayer(db, "A");
  AcDbObjectId gone = tzt::addLayer(db, "GONE");
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->erase(), Acad::eOk);
  obj->close();
  AcDbDatabase other(true);
  // The foreign layer has the same name as one in this database, so it has to be told apart by its
  // database and not by its name.
  AcDbObjectId foreign = tzt::addLayer(&other, "A");
  AcDbObjectId entity = addEntity();
  AcDbObjectId id = addViewport(AcGePoint3d(0, 0, 0), 4, 3);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForWrite), Acad::eOk);
  // The bad ids are an entity, the layer table itself, null, an erased layer and a layer of
  // another database.
  for (AcDbObjectId bad : {entity, db->layerTableId(), AcDbObjectId::kNull, gone, foreign}) {
    AcDbObjectIdArray ids;
    // The good layer comes first, so code that froze ids while still checking them would leave it
    // in the list.
    ids.append(a);
    ids.append(bad);
    EXPECT_EQ(vp->freezeLayersInViewport(ids), Acad::eInvalidInput);
    EXPECT_TRUE(frozen(vp).empty());
  }
  // The layer open for write elsewhere can still be frozen: it is not opened.
  AcDbObject* layer = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(layer, a, AcDb::kForWrite), Acad::eOk);
  AcDbObjectIdArray ok;
  ok.append(a);
  EXPECT_EQ(vp->freezeLayersInViewport(ok), Acad::eOk);
  layer->close();
  EXPECT_EQ(frozen(vp), (std::vector<AcDbObjectId>{a}));
  vp->close();
  expectClean(&other);
}

// The box reaches half the width and half the height from the centre: 10 - 4 to 10 + 4 and 20 - 3
// to 20 + 3.
TEST_F(DbViewport, ExtentsAreThePaperRectangle) {
  AcDbObjectId id = addViewport(AcGePoint3d(10, 20, 0), 8, 6);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForRead), Acad::eOk);
  AcDbExtents ext;
  ASSERT_EQ(vp->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(6, 17, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(14, 23, 0)));
  vp->close();
}

// Scaling by 2 about (5, 5) takes the centre from 10 to 5 + 2 * 5 = 15 and the paper from 4 x 3 to
// 8 x 6. The view height stays 3 / 0.1 = 30, so the scale becomes 6 / 30 = 0.2. The view centre is
// a point of the view, not of the paper, and must not move.
TEST_F(DbViewport, ScalingMovesTheCentreAndScalesThePaperKeepingTheView) {
  AcDbObjectId id = addViewport(AcGePoint3d(10, 10, 0), 4, 3);
  AcDbViewport* vp = nullptr;
  ASSERT_EQ(acdbOpenObject(vp, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(vp->setViewCenter(AcGePoint2d(500, 700)), Acad::eOk);
  ASSERT_EQ(vp->setCustomScale(0.1), Acad::eOk);  // view height 30
  ASSERT_EQ(vp->transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(5, 5, 0))), Acad::eOk);
  EXPECT_TRUE(vp->centerPoint().isEqualTo(AcGePoint3d(15, 15, 0)));
  EXPECT_DOUBLE_EQ(vp->width(), 8.0);
  EXPECT_DOUBLE_EQ(vp->height(), 6.0);
  EXPECT_DOUBLE_EQ(vp->viewHeight(), 30.0);
  EXPECT_DOUBLE_EQ(vp->customScale(), 0.2);
  EXPECT_TRUE(vp->viewCenter().isEqualTo(AcGePoint2d(500, 700)));
  ASSERT_EQ(vp->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-15, 5, 0))), Acad::eOk);
  EXPECT_TRUE(vp->centerPoint().isEqualTo(AcGePoint3d(0, 20, 0)));

  AcGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;
  // A turn, a stretch along x only, a negative factor and a zero factor are all refused, and the
  // centre and width stay as the translation left them.
  const AcGeMatrix3d refused[] = {AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis), stretch,
                                  AcGeMatrix3d::scaling(-1.0), AcGeMatrix3d::scaling(0.0)};
  for (const AcGeMatrix3d& m : refused) {
    EXPECT_EQ(vp->transformBy(m), Acad::eNotApplicable);
    EXPECT_TRUE(vp->centerPoint().isEqualTo(AcGePoint3d(0, 20, 0)));
    EXPECT_DOUBLE_EQ(vp->width(), 8.0);
  }
  vp->close();
}

// This viewport was never given a view height, so it still follows the paper height, 3. The
// transform has to fix it at 3 before the paper grows to 6; if it kept following, the scale would
// stay 1 and twice the model area would show.
TEST_F(DbViewport, ATransformedNewViewportKeepsTheModelAreaItShowed) {
  AcDbViewport vp;
  ASSERT_EQ(vp.setHeight(3.0), Acad::eOk);
  ASSERT_EQ(vp.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  EXPECT_DOUBLE_EQ(vp.viewHeight(), 3.0);
  EXPECT_DOUBLE_EQ(vp.customScale(), 2.0);
}

TEST_F(DbViewport, ClipEntityMustBeAnEntityAndIdsAreRemapped) {
  AcDbObjectId a = tzt::addLayer(db, "A");
  AcDbObjectId b = tzt::addLayer(db, "B");
  AcDbObjectId clip = addEntity();
  AcDbObjectId clip2 = addEntity();
  // The viewport is in no database, yet the ids it is given are still checked for their kind.
  AcDbViewport vp;
  EXPECT_EQ(vp.setNonRectClipEntityId(a), Acad::eInvalidInput);
  EXPECT_TRUE(vp.nonRectClipEntityId().isNull());
  ASSERT_EQ(vp.setNonRectClipEntityId(clip), Acad::eOk);
  ASSERT_EQ(vp.setNonRectClipOn(), Acad::eOk);
  EXPECT_TRUE(vp.isNonRectClipOn());
  AcDbObjectIdArray ids;
  ids.append(a);
  ids.append(b);
  ASSERT_EQ(vp.freezeLayersInViewport(ids), Acad::eOk);

  // a and b both become b: listed once.
  AcDbIdMap map(db);
  // Only a is mapped. The map is for the same database, so b, which has no entry, stays b, and the
  // two entries fall together.
  map.assign(a, b);
  map.assign(clip, clip2);
  vp.remapIds(map);
  EXPECT_EQ(frozen(&vp), (std::vector<AcDbObjectId>{b}));
  EXPECT_EQ(vp.nonRectClipEntityId(), clip2);
  // Into another database nothing maps: the list empties, the clip goes.
  AcDbDatabase other(true);
  // The empty map is for another database, where ids of this one mean nothing; keeping them would
  // leave references across databases.
  AcDbIdMap none(&other);
  vp.remapIds(none);
  EXPECT_TRUE(frozen(&vp).empty());
  EXPECT_TRUE(vp.nonRectClipEntityId().isNull());
  // Null is accepted as "no clip entity", unlike the layer id refused above.
  ASSERT_EQ(vp.setNonRectClipEntityId(AcDbObjectId::kNull), Acad::eOk);
}

}  // namespace
