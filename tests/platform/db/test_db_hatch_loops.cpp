/*
 * Checks how a hatch builds, keeps and transforms its boundary loops. Loops come either from
 * vertices and bulges given directly or from the ids of entities in model space, whose curves are
 * converted into the hatch's own plane and chained end to end. The hatch keeps the resulting
 * geometry along with the source ids, so tests look at both: the geometry through loopAt and
 * expectLoop, the ids through the associated-id calls. Refused input must leave the loop count as
 * it was. Later tests cover transforms, seed points, copying and the remapping of ids.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "platform/db/arc.h"
#include "platform/db/circle.h"
#include "platform/db/database.h"
#include "platform/db/ellipse.h"
#include "platform/db/fault_plan.h"
#include "platform/db/hatch.h"
#include "platform/db/id_map.h"
#include "platform/db/line.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/hatch_test_helpers.h"

namespace {

const double kPi = 3.14159265358979323846;

// A loop copied out of the hatch, with one bulge per vertex: bulges[i] shapes the edge from pts[i]
// to the next vertex, and the last one the edge back to the first.
struct Loop {
  Adesk::Int32 type = 0;
  std::vector<AcGePoint2d> pts;
  std::vector<double> bulges;
};

// Uses EXPECT because it returns a value; if the index is refused, the failure is recorded and the
// caller's size checks then stop the comparison.
Loop loopAt(const AcDbHatch& h, int i) {
  Loop l;
  AcGePoint2dArray pts;
  AcGeDoubleArray bulges;
  EXPECT_EQ(h.getLoopAt(i, l.type, pts, bulges), Acad::eOk);
  l.pts.assign(pts.begin(), pts.end());
  l.bulges.assign(bulges.begin(), bulges.end());
  return l;
}

void expectLoop(const Loop& l, std::initializer_list<AcGePoint2d> pts, std::initializer_list<double> bulges) {
  // Both sizes are asserted first, because the loops below index the loop's vectors by the
  // expected lists and would otherwise read past their end.
  ASSERT_EQ(l.pts.size(), pts.size());
  ASSERT_EQ(l.bulges.size(), bulges.size());
  std::size_t i = 0;
  for (const AcGePoint2d& p : pts) {
    EXPECT_NEAR(l.pts[i].x, p.x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(l.pts[i].y, p.y, 1e-9) << "vertex " << i;
    ++i;
  }
  i = 0;
  // The index has moved on by the time the message is built, so i - 1 names the bulge just
  // compared.
  for (double b : bulges) EXPECT_NEAR(l.bulges[i++], b, 1e-9) << "bulge " << i - 1;
}

class DbHatchLoops : public DbTest {
 protected:
  // Hands the new entity over to model space, so callers keep only the id and must not delete the
  // pointer.
  AcDbObjectId add(AcDbEntity* ent) { return tzt::appendTo(db->modelSpaceId(), ent); }
  // Vertices are in the polyline's own plane, which for a normal other than +Z differs from world
  // x and y. A bulge list shorter than the points is filled up with 0, that is, straight edges.
  AcDbObjectId addPolyline(std::initializer_list<AcGePoint2d> pts, std::initializer_list<double> bulges,
                           bool closed, const AcGeVector3d& normal = AcGeVector3d::kZAxis) {
    AcDbPolyline* pl = new AcDbPolyline;
    EXPECT_EQ(pl->setNormal(normal), Acad::eOk);
    unsigned int i = 0;
    auto b = bulges.begin();
    for (const AcGePoint2d& p : pts) EXPECT_EQ(pl->addVertexAt(i++, p, b == bulges.end() ? 0.0 : *b++), Acad::eOk);
    EXPECT_EQ(pl->setClosed(closed), Acad::eOk);
    return add(pl);
  }
  // The id itself stays usable as a value after this, which lets tests compare it or offer it to a
  // hatch, though an ordinary open of it is refused.
  void erase(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->erase(), Acad::eOk);
    obj->close();
  }
  static AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : list) out.append(id);
    return out;
  }
};

TEST_F(DbHatchLoops, APolylineLoopIsTheHatchsOwnCopyAndOutlivesItsSource) {
  AcDbObjectId pl = addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 1, 0}, true);
  AcDbHatch* h = new AcDbHatch;
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  ASSERT_EQ(h->setAssociative(true), Acad::eOk);
  ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal, ids({pl})), Acad::eOk);
  AcDbObjectId hid = add(h);
  // Erased only after the loop was appended, so what is checked below has to come from the hatch's
  // own data.
  erase(pl);

  ASSERT_EQ(acdbOpenObject(h, hid, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(h->numLoops(), 1);
  const Loop l = loopAt(*h, 0);
  // Only kExternal was asked for; kPolyline is added because the loop is stored as vertices and
  // bulges.
  EXPECT_EQ(l.type, AcDbHatch::kExternal | AcDbHatch::kPolyline);
  expectLoop(l, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 1, 0});
  AcDbObjectIdArray assoc;
  ASSERT_EQ(h->getAssocObjIdsAt(0, assoc), Acad::eOk);
  ASSERT_EQ(assoc.length(), 1);
  // The source id is still listed although its entity is erased: association is a record of ids,
  // not a promise that they can be opened.
  EXPECT_EQ(assoc[0], pl);
  // The half circle over the top edge reaches y = 15.
  AcDbExtents ext;
  ASSERT_EQ(h->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(10, 15, 0)));
  ASSERT_EQ(h->evaluateHatch(), Acad::eOk);
  EXPECT_GT(h->numHatchLines(), 0);
  h->close();
}

TEST_F(DbHatchLoops, CirclesAreTwoHalfCirclesAndEllipsesFollowTheirCurve) {
  AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2));
  AcDbObjectId ellipse =
      add(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.5));
  AcDbHatch h;
  ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, ids({circle})), Acad::eOk);
  // The first vertex is at angle 0, (5 + 2, 5), the second opposite it at (3, 5). Each bulge of 1
  // is a half circle, so the two edges close the full turn.
  expectLoop(loopAt(h, 0), {{7, 5}, {3, 5}}, {1, 1});
  ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, ids({ellipse})), Acad::eOk);
  const Loop e = loopAt(h, 1);
  ASSERT_GE(e.pts.size(), 8u);
  for (std::size_t i = 0; i < e.pts.size(); ++i) {
    const AcGePoint2d& p = e.pts[i];
    // Tests x^2 / a^2 + y^2 / b^2 = 1 with a = 10 and b = 5, so the vertices lie on the ellipse
    // itself and only the arcs between them approximate it.
    EXPECT_NEAR(p.x * p.x / 100 + p.y * p.y / 25, 1.0, 1e-12);
    // The arc's middle lies on the ellipse too, to a ten-thousandth of its size.
    const AcGePoint2d& q = e.pts[(i + 1) % e.pts.size()];
    const double b = e.bulges[i];
    const AcGeVector2d chord = q - p;
    // The middle of an arc lies b * chord / 2 off the chord's middle, to the right for a positive
    // bulge. From (0, 0) to (2, 0) with b = 1 that gives (1, -1), the bottom of a counterclockwise
    // half circle.
    const AcGePoint2d mid(p.x + chord.x / 2 + chord.y * b / 2, p.y + chord.y / 2 - chord.x * b / 2);
    const double r = std::sqrt(mid.x * mid.x / 100 + mid.y * mid.y / 25);
    EXPECT_NEAR(r, 1.0, 1e-4) << "segment " << i;
  }
  // The circle reaches y = 7, above the ellipse's 5, so it has to go before the box can show the
  // ellipse alone; the ellipse then moves down to index 0.
  ASSERT_EQ(h.removeLoopAt(0), Acad::eOk);
  AcDbExtents ext;
  ASSERT_EQ(h.getGeomExtents(ext), Acad::eOk);
  // Looser than the vertex check, since the box is that of the arcs that stand in for the ellipse.
  EXPECT_NEAR(ext.minPoint().x, -10, 1e-3);
  EXPECT_NEAR(ext.minPoint().y, -5, 1e-3);
  EXPECT_NEAR(ext.maxPoint().x, 10, 1e-3);
  EXPECT_NEAR(ext.maxPoint().y, 5, 1e-3);
}

TEST_F(DbHatchLoops, CurvesMeetingEndToEndMakeOneLoopTurnedAsNeeded) {
  AcDbObjectId bottom = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  // Runs counterclockwise from (10, 0) through (15, 5) to (10, 10), a half turn, hence bulge 1 in
  // the loop.
  AcDbObjectId right = add(new AcDbArc(AcGePoint3d(10, 5, 0), 5, -kPi / 2, kPi / 2));
  AcDbObjectId top = add(new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(10, 10, 0)));  // runs backwards
  AcDbPolyline* leftPl = new AcDbPolyline;
  leftPl->addVertexAt(0, AcGePoint2d(0, 0));
  leftPl->addVertexAt(1, AcGePoint2d(-2, 5), 0.5);
  leftPl->addVertexAt(2, AcGePoint2d(0, 10));
  AcDbObjectId left = add(leftPl);  // also backwards: from the chain's start
  AcDbHatch h;
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, ids({bottom, right, top, left})), Acad::eOk);
  // The chain starts at (0, 0). The top line is turned to run from (10, 10) to (0, 10). The left
  // polyline is turned too: its bulge of 0.5 from (-2, 5) to (0, 10) now comes first and changes
  // sign, as the arc is travelled the other way. Joints shared by two curves appear once, so five
  // vertices remain.
  expectLoop(loopAt(h, 0), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-2, 5}}, {0, 1, 0, -0.5, 0});
  AcDbObjectIdArray assoc;
  ASSERT_EQ(h.getAssocObjIds(assoc), Acad::eOk);
  EXPECT_EQ(assoc.length(), 4);
}

TEST_F(DbHatchLoops, APlaneFacingTheOtherWayMirrorsCoordinatesAndBulges) {
  // Seen from -Z the plane's x axis is the world's -X.
  AcDbObjectId pl = addPolyline({{0, 0}, {4, 0}, {4, 2}}, {0, 0.25, 0}, true, AcGeVector3d(0, 0, -1));
  AcDbHatch h;
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, ids({pl})), Acad::eOk);
  // Only x changes sign, so (4, 2) becomes (-4, 2). Mirroring turns a counterclockwise arc
  // clockwise, which makes 0.25 into -0.25.
  expectLoop(loopAt(h, 0), {{0, 0}, {-4, 0}, {-4, 2}}, {0, -0.25, 0});
  // A parallel plane higher up is projected onto the hatch's.
  AcDbObjectId raised = add(new AcDbCircle(AcGePoint3d(1, 2, 7), AcGeVector3d(0, 0, -1), 2));
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, ids({raised})), Acad::eOk);
  // The centre is given in world coordinates, so it stays at (1, 2) and the vertices are 2 to
  // either side; the height of 7 is dropped. The bulges are positive although the circle's normal
  // points down.
  expectLoop(loopAt(h, 1), {{3, 2}, {-1, 2}}, {1, 1});
}

TEST_F(DbHatchLoops, WhatCannotBoundAHatchAddsNoLoop) {
  AcDbObjectId line1 = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  AcDbObjectId line2 = add(new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)));
  AcDbObjectId lone = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)));
  AcDbObjectId tilted = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, 1));
  AcDbObjectId rising = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 1)));
  AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  AcDbObjectId erased = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  erase(erased);
  AcDbObjectId refusedOpen = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3));
  AcDbHatch* other = new AcDbHatch;
  // Gives the hatch a loop of its own, so it is refused for its kind and not for being empty.
  other->appendLoop(0, tzt::rect(0, 0, 1, 1), AcGeDoubleArray());
  AcDbObjectId notABoundary = add(other);
  const AcDbObjectIdArray refused[] = {
      ids({line1, line2}),     // does not close
      ids({lone}),             // a line alone
      ids({tilted}),           // another plane
      ids({rising, line1}),    // leaves the plane
      ids({circle, circle}),   // closed curves do not chain
      ids({erased}),           // cannot be opened
      ids({refusedOpen}),      // the open is refused
      ids({notABoundary}),     // not a boundary kind
      ids({db->layerZero()}),  // not an entity
      ids({AcDbObjectId::kNull}),
      ids({}),
  };
  // Makes the open of this one circle fail, although it exists and would bound a hatch by itself.
  // It is armed after the circle has been added, so that adding it is not affected.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, refusedOpen);
  AcDbHatch h;
  // One hatch takes all the lists in turn, so a loop left behind by a refused list would show in
  // the count at once.
  for (const AcDbObjectIdArray& list : refused) {
    EXPECT_EQ(h.appendLoop(AcDbHatch::kExternal, list), Acad::eInvalidInput) << list.length() << " ids";
    EXPECT_EQ(h.numLoops(), 0);
  }
  // Proves that this case failed at the open itself: the fault fired exactly once, and for no
  // other id.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 1);
  // Two vertices without an arc, bulges not one per vertex, a NaN.
  EXPECT_EQ(h.appendLoop(0, tzt::pts2d({{0, 0}, {1, 1}}), AcGeDoubleArray()), Acad::eInvalidInput);
  EXPECT_EQ(h.appendLoop(0, tzt::rect(0, 0, 1, 1), tzt::doubles({0, 0})), Acad::eInvalidInput);
  EXPECT_EQ(h.appendLoop(0, tzt::pts2d({{0, 0}, {1, 0}, {0, std::nan("")}}), AcGeDoubleArray()),
            Acad::eInvalidInput);
  EXPECT_EQ(h.numLoops(), 0);
  AcDbExtents ext;
  // With no loops there is nothing to measure, so an error comes back instead of an empty box.
  EXPECT_EQ(h.getGeomExtents(ext), Acad::eInvalidExtents);
  // Two vertices joined by arcs enclose a disc.
  EXPECT_EQ(h.appendLoop(0, tzt::pts2d({{0, 0}, {2, 0}}), tzt::doubles({1, 1})), Acad::eOk);
  // One loop is held, so index 1 is just past the end and the call must leave that loop for the
  // next line to remove.
  EXPECT_EQ(h.removeLoopAt(1), Acad::eInvalidIndex);
  EXPECT_EQ(h.removeLoopAt(0), Acad::eOk);
  EXPECT_EQ(h.numLoops(), 0);
}

TEST_F(DbHatchLoops, OldStylePolylinesBoundLoopsWithoutTheirSplineFrame) {
  AcDb2dPolyline* pl = new AcDb2dPolyline;
  const AcGePoint2d pts[] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  for (const AcGePoint2d& p : pts) {
    Tz2dVertex v;
    v.position = p;
    ASSERT_EQ(pl->appendVertex(v), Acad::eOk);
  }
  Tz2dVertex frame;
  frame.position = AcGePoint2d(50, 50);
  // A control point of the spline frame is not on the drawn curve. Were it not skipped, the loop
  // would have a fifth vertex at (50, 50).
  frame.flags = Tz2dVertex::kSplineFrameControl;
  ASSERT_EQ(pl->appendVertex(frame), Acad::eOk);
  ASSERT_EQ(pl->makeClosed(), Acad::eOk);
  AcDbObjectId id = add(pl);
  AcDbHatch h;
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, ids({id})), Acad::eOk);
  expectLoop(loopAt(h, 0), {{0, 0}, {6, 0}, {6, 4}, {0, 4}}, {0, 0, 0, 0});
}

TEST_F(DbHatchLoops, SimilarityTransformsMoveLoopsPatternAndLines) {
  AcDbHatch h;
  ASSERT_EQ(h.setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0, 10, 10), tzt::doubles({0, 0, 0.5, 0})), Acad::eOk);
  ASSERT_EQ(h.appendSeedPoint(AcGePoint2d(5, 4)), Acad::eOk);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  const std::vector<tzt::Piece> before = tzt::hatchLines(h);
  // The seed point moves with the loops.
  auto seed = [&h]() {
    // Reads the seed afresh on each call, so the same lambda serves after every transform.
    AcGePoint2d p;
    EXPECT_EQ(h.getSeedPointAt(0, p), Acad::eOk);
    return p;
  };
  // The factors apply from right to left: scale by 2, turn 90 degrees, then move. Together they
  // take (x, y) to (100 - 2y, 2x), so the corner (10, 0) goes to (100, 20) and the seed (5, 4) to
  // (92, 10).
  const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 3)) *
                         AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.0);
  ASSERT_EQ(h.transformBy(m), Acad::eOk);
  // Scaling and turning leave bulges alone, as a bulge depends only on the arc's angle.
  expectLoop(loopAt(h, 0), {{100, 0}, {100, 20}, {80, 20}, {80, 0}}, {0, 0, 0.5, 0});
  EXPECT_TRUE(seed().isEqualTo(AcGePoint2d(92, 10), AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(h.patternAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(h.patternScale(), 2.0, 1e-12);
  EXPECT_NEAR(h.elevation(), 3.0, 1e-12);
  double angle, bx, by, ox, oy;
  AcGeDoubleArray dashes;
  ASSERT_EQ(h.getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Acad::eOk);
  // ANSI31 lines lie at 45 degrees, and the turn adds 90, giving 135 degrees or 3 pi / 4.
  EXPECT_NEAR(angle, 3 * kPi / 4, 1e-12);
  // The distance between neighbouring lines is 3.175 doubled by the scale; its direction turns
  // too, so only the length is compared.
  EXPECT_NEAR(std::hypot(ox, oy), 6.35, 1e-9);
  // The drawn lines went along, and a new evaluation draws the same ones.
  const std::vector<tzt::Piece> moved = tzt::hatchLines(h);
  // Equal counts are needed before pairing the pieces by index; a transform keeps their order, so
  // piece i is compared with piece i.
  ASSERT_EQ(moved.size(), before.size());
  for (std::size_t i = 0; i < moved.size(); ++i)
    EXPECT_TRUE(moved[i].start.isEqualTo(AcGePoint2d(100 - 2 * before[i].start.y, 2 * before[i].start.x),
                                         AcGeTol(1e-9, 1e-9)));
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  EXPECT_EQ(h.numHatchLines(), static_cast<int>(before.size()));
  // Only the count and the total length are compared here, because a new evaluation need not list
  // the lines in the same order.
  EXPECT_NEAR(tzt::totalLength(tzt::hatchLines(h)), 2 * tzt::totalLength(before), 1e-6);

  // A mirror turns the arcs the other way; a stretch is refused.
  AcGeMatrix3d mirror;
  mirror.entry[0][0] = -1;
  ASSERT_EQ(h.transformBy(mirror), Acad::eOk);
  // The x values change sign and so does the bulge, from 0.5 to -0.5, while the vertices keep
  // their order.
  expectLoop(loopAt(h, 0), {{-100, 0}, {-100, 20}, {-80, 20}, {-80, 0}}, {0, 0, -0.5, 0});
  EXPECT_TRUE(seed().isEqualTo(AcGePoint2d(-92, 10), AcGeTol(1e-9, 1e-9)));
  // A direction of 90 degrees runs along y, which a mirror in x leaves as it is.
  EXPECT_NEAR(h.patternAngle(), kPi / 2, 1e-12);
  AcGeMatrix3d stretch;
  stretch.entry[1][1] = 3;
  // Circular arcs would become elliptical under a stretch, and a bulge can't express that. The
  // checks that follow show the loop and seed untouched.
  EXPECT_EQ(h.transformBy(stretch), Acad::eNotApplicable);
  expectLoop(loopAt(h, 0), {{-100, 0}, {-100, 20}, {-80, 20}, {-80, 0}}, {0, 0, -0.5, 0});
  EXPECT_TRUE(seed().isEqualTo(AcGePoint2d(-92, 10), AcGeTol(1e-9, 1e-9)));
}

// Seed points are kept in order and go with a copy; they change neither the loops nor
// the drawn pattern.
TEST_F(DbHatchLoops, SeedPointsAreKeptInOrderAndCopied) {
  AcDbHatch h;
  ASSERT_EQ(h.setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0, 10, 10), AcGeDoubleArray()), Acad::eOk);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  // Taken before the seeds are added, as the count that adding them must not change.
  const int lines = h.numHatchLines();
  EXPECT_EQ(h.numSeedPoints(), 0);
  ASSERT_EQ(h.appendSeedPoint(AcGePoint2d(2, 3)), Acad::eOk);
  ASSERT_EQ(h.appendSeedPoint(AcGePoint2d(-1, 20)), Acad::eOk);  // outside every loop: kept all the same
  EXPECT_TRUE(h.isEvaluated());
  EXPECT_EQ(h.numHatchLines(), lines);
  // clone returns a new object that is not in any database, so the test owns it and unique_ptr
  // deletes it.
  std::unique_ptr<AcDbHatch> copy(static_cast<AcDbHatch*>(h.clone()));
  // The original and the copy must pass the same checks; indices 2 and -1 fall just outside the
  // two seeds on either side.
  for (const AcDbHatch* x : {&h, copy.get()}) {
    ASSERT_EQ(x->numSeedPoints(), 2);
    AcGePoint2d p;
    ASSERT_EQ(x->getSeedPointAt(0, p), Acad::eOk);
    EXPECT_EQ(p, AcGePoint2d(2, 3));
    ASSERT_EQ(x->getSeedPointAt(1, p), Acad::eOk);
    EXPECT_EQ(p, AcGePoint2d(-1, 20));
    EXPECT_EQ(x->getSeedPointAt(2, p), Acad::eInvalidIndex);
    EXPECT_EQ(x->getSeedPointAt(-1, p), Acad::eInvalidIndex);
    EXPECT_EQ(x->numLoops(), 1);
  }
}

TEST_F(DbHatchLoops, AssociatedIdsAreRemapped) {
  AcDbObjectId a = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
  AcDbObjectId b = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2));
  AcDbHatch h;
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, ids({a})), Acad::eOk);
  AcDbIdMap map(db);
  // Stands for a copy in which circle a became b: the hatch's recorded id must follow the map.
  map.assign(a, b);
  h.remapIds(map);
  AcDbObjectIdArray assoc;
  ASSERT_EQ(h.getAssocObjIdsAt(0, assoc), Acad::eOk);
  ASSERT_EQ(assoc.length(), 1);
  EXPECT_EQ(assoc[0], b);
  AcDbDatabase other(true);
  // An empty map: an id with no entry is dropped from the list, so the hatch doesn't keep pointing
  // at an entity that was not carried over.
  AcDbIdMap none(&other);
  h.remapIds(none);
  ASSERT_EQ(h.getAssocObjIdsAt(0, assoc), Acad::eOk);
  EXPECT_EQ(assoc.length(), 0);
  EXPECT_EQ(h.numLoops(), 1);  // the geometry stays
}

}  // namespace
