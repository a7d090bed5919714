/*
 * Checks the conversion of closed curves into a new closed polyline outside the database, and that
 * whatever encloses no area yields null. The converter keeps ownership of its result, so the tests
 * hold it in a smart pointer while they inspect the polyline. That ownership ends once the outline
 * is appended to a drawing, which the last test covers by reopening the outline after the
 * converter is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/db/arc.h"
#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/line.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "platform/db/text.h"
#include "services/acad_fun_manager.h"
#include "services/entity_to_pl.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

using ToPolyline = DbTest;

// The bulge describes the segment that starts at this vertex: 0 is straight, 1 a counter-clockwise
// half circle, and a negative value turns clockwise.
struct V {
  double x, y, bulge;
};

std::vector<V> verticesOf(const AcDbPolyline* pl) {
  std::vector<V> out;
  for (unsigned int i = 0; i < pl->numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0;
    pl->getPointAt(i, p);
    pl->getBulgeAt(i, b);
    out.push_back(V{p.x, p.y, b});
  }
  return out;
}

// The assertions return early, so a null polyline is not dereferenced and a differing vertex count
// cannot push expected[i] out of range in the loop.
void expectVertices(const AcDbPolyline* pl, const std::vector<V>& expected) {
  ASSERT_NE(pl, nullptr);
  EXPECT_TRUE(pl->isClosed());
  EXPECT_FALSE(pl->isDatabaseResident());
  const std::vector<V> got = verticesOf(pl);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << i;
    EXPECT_NEAR(got[i].bulge, expected[i].bulge, 1e-12) << i;
  }
}

// The caller owns the result; the tests wrap it in a unique_ptr at once.
AcDbPolyline* lwpolyline(const std::vector<V>& vs, bool closed) {
  AcDbPolyline* pl = new AcDbPolyline();
  for (std::size_t i = 0; i < vs.size(); ++i)
    pl->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(vs[i].x, vs[i].y), vs[i].bulge);
  pl->setClosed(closed);
  return pl;
}

// Each call replaces the converter in keep, and the polyline handed out by the previous one goes
// with it, so an earlier result must not be used after the next call. The fifth argument, 100
// here, sets the number of vertices an ellipse is divided into.
AcDbPolyline* convert(AcDbEntity* ent, std::unique_ptr<CAcadEntityToPLManager>& keep) {
  keep.reset(new CAcadEntityToPLManager(ent, 1, 1, 1, 100, 0, 0));
  return keep->GetNewPolyline();
}

TEST_F(ToPolyline, ClosedPolylinesKeepVerticesAndBulges) {
  std::unique_ptr<CAcadEntityToPLManager> conv;
  // The last bulge, -1, lies on the closing segment from (0,10) back to the origin, so losing it
  // would show that the closing side is treated differently from the rest.
  const std::vector<V> square = {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, -1}};
  std::unique_ptr<AcDbPolyline> closed(lwpolyline(square, true));
  closed->setElevation(3);
  AcDbPolyline* out = convert(closed.get(), conv);
  expectVertices(out, square);
  EXPECT_DOUBLE_EQ(out->elevation(), 3);
  // Closed by its points though not by its flag: the repeated vertex goes.
  std::vector<V> ring = square;
  // Five points with the flag off: dropping the repeated origin leaves four, and the -1 bulge at
  // (0,10) still leads back to the start.
  ring.push_back({0, 0, 0});
  std::unique_ptr<AcDbPolyline> byPoints(lwpolyline(ring, false));
  expectVertices(convert(byPoints.get(), conv), square);
  // Two vertices joined by arcs enclose a disc.
  std::unique_ptr<AcDbPolyline> lens(lwpolyline({{0, 0, 1}, {2, 0, 1}}, true));
  // Each bulge of 1 spans a half circle over the chord of length 2, so together they form a circle
  // of radius 1 around (1,0). The same count of vertices with straight sides is refused in a later
  // test.
  expectVertices(convert(lens.get(), conv), {{0, 0, 1}, {2, 0, 1}});

  AcDb2dPolyline old;
  for (const V& v : square) {
    Tz2dVertex vx;
    vx.position = AcGePoint2d(v.x, v.y);
    vx.bulge = v.bulge;
    old.appendVertex(vx);
  }
  Tz2dVertex frame;  // a spline frame's control point is not on the outline
  frame.position = AcGePoint2d(50, 50);
  frame.flags = Tz2dVertex::kSplineFrameControl;
  old.appendVertex(frame);
  old.makeClosed();
  expectVertices(convert(&old, conv), square);
}

TEST_F(ToPolyline, CirclesAndEllipses) {
  std::unique_ptr<CAcadEntityToPLManager> conv;
  AcDbCircle circle(AcGePoint3d(5, 5, 2), AcGeVector3d::kZAxis, 3);
  AcDbPolyline* out = convert(&circle, conv);
  // Centre x 5 with radius 3 puts the vertices at 2 and 8, joined by two half circles.
  expectVertices(out, {{2, 5, 1}, {8, 5, 1}});
  AcDbExtents ext;
  ASSERT_EQ(out->getGeomExtents(ext), Acad::eOk);
  // Both vertices have y = 5, so the range 2 to 8 can only come from the arcs. The z of 2 is the
  // circle's own elevation.
  EXPECT_NEAR(ext.minPoint().y, 2, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 8, 1e-9);
  EXPECT_NEAR(ext.minPoint().z, 2, 1e-9);

  // The major radius is 4 and the ratio 0.5 makes the minor one 2, which gives the divisors 16 and
  // 4 in the check below.
  AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
  conv.reset(new CAcadEntityToPLManager(&ellipse, 1, 1, 1, 8, 0, 0));
  out = conv->GetNewPolyline();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->numVerts(), 8u);
  const std::vector<V> vs = verticesOf(out);
  for (const V& v : vs) EXPECT_NEAR(v.x * v.x / 16 + v.y * v.y / 4, 1.0, 1e-9);  // on the ellipse
  // Eight vertices are 45 degrees apart, so index 2 is at 90 degrees, the top of the minor axis at
  // (0,2).
  EXPECT_NEAR(vs[2].x, 0, 1e-9);
  EXPECT_NEAR(vs[2].y, 2, 1e-9);
  EXPECT_TRUE(out->isOnlyLines());
  conv.reset(new CAcadEntityToPLManager(&ellipse, 1, 1, 1, 0, 0, 0));
  EXPECT_EQ(conv->GetNewPolyline()->numVerts(), 3u);  // fewer than three counts as three
}

TEST_F(ToPolyline, WhatEnclosesNothingGivesNull) {
  std::unique_ptr<AcDbPolyline> open(lwpolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false));
  std::unique_ptr<AcDbPolyline> twoPoints(lwpolyline({{0, 0, 0}, {10, 0, 0}}, true));
  std::unique_ptr<AcDbPolyline> empty(new AcDbPolyline());
  empty->setClosed(true);
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  AcDbArc arc(AcGePoint3d(0, 0, 0), 1, 0, 3);
  AcDbText text(AcGePoint3d(0, 0, 0), "图例");
  AcDbEllipse halfEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5, 0, 3.14159);
  // The normal along X stands the circle upright, so it has no round outline in plan.
  AcDbCircle tilted(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 3);
  AcDbEntity* cases[] = {open.get(), twoPoints.get(), empty.get(), &line,  &arc,
                         &text,      &halfEllipse,    &tilted,     nullptr};
  for (AcDbEntity* ent : cases) {
    CAcadEntityToPLManager conv(ent, 1, 1, 1, 100, 0, 0);
    EXPECT_EQ(conv.GetNewPolyline(), nullptr) << (ent ? ent->isA()->name() : "null");
  }
}

TEST_F(ToPolyline, ResidentEntityOpenForReadAndAnOutlineTheDrawingTakes) {
  const AcDbObjectId id = tzt::addRectangle(db->modelSpaceId(), 0, 0, 4, 2);
  AcDbEntity* ent = nullptr;
  // Read access is enough for the source, because the outline is built as a separate polyline.
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  AcDbObjectId outlineId;
  {
    CAcadEntityToPLManager conv(ent, 1, 1, 1, 100, 0, 0);
    AcDbPolyline* out = conv.GetNewPolyline();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->numVerts(), 4u);
    // Appended, the outline is the drawing's: the converter must not delete it.
    ASSERT_EQ(g_acadFunManager.appendToPaperOrModelSpace(out, 0, outlineId), Acad::eOk);
  }
  ent->close();
  AcDbPolyline* back = nullptr;
  // The converter has been destroyed by now; had it deleted the appended outline, this open or the
  // vertex count would fail.
  ASSERT_EQ(acdbOpenObject(back, outlineId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(back->numVerts(), 4u);
  back->close();
}

}  // namespace
