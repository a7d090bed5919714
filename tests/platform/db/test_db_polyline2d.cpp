// Old-style 2D polylines: vertices held inside, file handles of their vertices.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "platform/db/database.h"
#include "platform/db/polyline2d.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {

class Polyline2dTest : public DbTest {};

// The widths stay unset, which is not the same as 0: on appending, the polyline fills them with
// its default widths.
Tz2dVertex vertex(double x, double y, double bulge = 0, int flags = 0) {
  Tz2dVertex v;
  v.position.set(x, y);
  v.bulge = bulge;
  v.flags = flags;
  return v;
}

TEST_F(Polyline2dTest, VerticesTakeDefaultWidthsAndIndexesAreChecked) {
  AcDb2dPolyline pl;
  pl.setDefaultStartWidth(1);
  pl.setDefaultEndWidth(2);
  ASSERT_EQ(pl.appendVertex(vertex(0, 0)), Acad::eOk);
  Tz2dVertex own = vertex(5, 0);
  // An explicit 0 is a width of its own and must not be replaced by the defaults 1 and 2.
  own.startWidth = own.endWidth = 0;
  // Inserting at 0 moves the first vertex to index 1, where the defaults are checked next.
  ASSERT_EQ(pl.insertVertexAt(0, own), Acad::eOk);
  Tz2dVertex v;
  ASSERT_EQ(pl.getVertexAt(1, v), Acad::eOk);
  EXPECT_EQ(v.startWidth, 1);
  EXPECT_EQ(v.endWidth, 2);
  ASSERT_EQ(pl.getVertexAt(0, v), Acad::eOk);
  EXPECT_EQ(v.position.x, 5);
  EXPECT_EQ(v.startWidth, 0);
  EXPECT_EQ(pl.getVertexAt(2, v), Acad::eInvalidIndex);
  EXPECT_EQ(pl.insertVertexAt(3, own), Acad::eInvalidIndex);
  // Indexes are signed here, so a negative one has to be caught as well.
  EXPECT_EQ(pl.removeVertexAt(-1), Acad::eInvalidIndex);
  Tz2dVertex bad = vertex(NAN, 0);
  EXPECT_EQ(pl.appendVertex(bad), Acad::eInvalidInput);
  bad = vertex(0, 0);
  bad.startWidth = -3;
  EXPECT_EQ(pl.setVertexAt(0, bad), Acad::eInvalidInput);
  EXPECT_EQ(pl.setPolyType(static_cast<AcDb::Poly2dType>(4)), Acad::eInvalidInput);
  // None of the refused calls may add or remove a vertex.
  EXPECT_EQ(pl.numVerts(), 2);
}

TEST_F(Polyline2dTest, ExtentsFollowBulgesAndSkipTheSplineFrame) {
  AcDb2dPolyline pl;
  pl.appendVertex(vertex(10, 0, 1));  // a half circle up to y = 5
  pl.appendVertex(vertex(0, 0));
  AcDbExtents e;
  ASSERT_EQ(pl.getGeomExtents(e), Acad::eOk);
  EXPECT_TRUE(sameExtents(e, AcDbExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0))));
  // A spline-fit outline is drawn through its fit vertices; its frame is not drawn.
  AcDb2dPolyline spline;
  spline.setPolyType(AcDb::k2dCubicSplinePoly);
  // The frame reaches (0,0) and (50,50); a box from (1,1) to (9,4) is possible only if both
  // control vertices are left out.
  spline.appendVertex(vertex(0, 0, 0, Tz2dVertex::kSplineFrameControl));
  spline.appendVertex(vertex(50, 50, 0, Tz2dVertex::kSplineFrameControl));
  spline.appendVertex(vertex(1, 1, 0, Tz2dVertex::kSplineFitVertex));
  spline.appendVertex(vertex(9, 4, 0, Tz2dVertex::kSplineFitVertex));
  ASSERT_EQ(spline.getGeomExtents(e), Acad::eOk);
  EXPECT_TRUE(sameExtents(e, AcDbExtents(AcGePoint3d(1, 1, 0), AcGePoint3d(9, 4, 0))));
}

TEST_F(Polyline2dTest, VertexAndSeqendHandlesComeFromTheSeedWhenTheWriteOpenEnds) {
  AcDb2dPolyline* pl = new AcDb2dPolyline;
  pl->appendVertex(vertex(0, 0));
  pl->appendVertex(vertex(3, 0));
  pl->appendVertex(vertex(3, 3));
  const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), pl);
  ASSERT_FALSE(id.isNull());
  AcDb2dPolyline* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  // The polyline, its three vertices and its seqend need five distinct handles. A set drops
  // duplicates, so a size of 5 proves they differ, and count(0) proves that none is null.
  std::set<std::uint64_t> handles = {id.handle().value()};
  for (int i = 0; i < 3; ++i) handles.insert(read->vertexHandleAt(i).value());
  handles.insert(read->seqendHandle().value());
  read->close();
  EXPECT_EQ(handles.size(), 5u);
  EXPECT_EQ(handles.count(0), 0u);
  // No later object can take them, nor a seed set back below them.
  const AcDbObjectId next = tzt::addText(db->modelSpaceId(), "x", AcGePoint3d(0, 0, 0));
  // std::set is sorted, so *handles.rbegin() is the highest of these handles and the next object
  // must lie above it.
  EXPECT_GT(next.handle().value(), *handles.rbegin());
  EXPECT_EQ(db->setHandseed(AcDbHandle(*handles.rbegin())), Acad::eInvalidInput);

  // A vertex added later gets its handle at the next close; the others keep theirs.
  AcDb2dPolyline* write = nullptr;
  ASSERT_EQ(acdbOpenObject(write, id, AcDb::kForWrite), Acad::eOk);
  const AcDbHandle first = write->vertexHandleAt(0);
  write->insertVertexAt(1, vertex(1, 0));
  EXPECT_TRUE(write->vertexHandleAt(1).isNull());
  write->close();
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->vertexHandleAt(0), first);
  // The seed has moved past the text added in between, so the new vertex gets a handle above that
  // one rather than one next to its neighbours.
  EXPECT_GT(read->vertexHandleAt(1).value(), next.handle().value());
  // A copy names none of the original's vertex entities.
  std::unique_ptr<AcDb2dPolyline> copy(static_cast<AcDb2dPolyline*>(read->clone()));
  // The copy is a separate object, so it can be examined after the original is closed.
  read->close();
  EXPECT_TRUE(copy->vertexHandleAt(0).isNull());
  EXPECT_TRUE(copy->seqendHandle().isNull());
  EXPECT_EQ(copy->numVerts(), 4);
}

TEST_F(Polyline2dTest, HandlesSetFromAFileCountAsInUse) {
  AcDb2dPolyline* pl = new AcDb2dPolyline;
  pl->appendVertex(vertex(0, 0));
  pl->appendVertex(vertex(1, 0));
  // The handles are set before the append, so they must be kept then, and the seed must move past
  // the highest, 0x502, or a later object could receive one of them.
  pl->setVertexHandleAt(0, AcDbHandle(0x500));
  pl->setVertexHandleAt(1, AcDbHandle(0x501));
  pl->setSeqendHandle(AcDbHandle(0x502));
  const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), pl);
  ASSERT_FALSE(id.isNull());
  EXPECT_GT(db->handseed().value(), 0x502u);
  AcDb2dPolyline* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->vertexHandleAt(1), AcDbHandle(0x501));
  EXPECT_EQ(read->seqendHandle(), AcDbHandle(0x502));
  read->close();
}

TEST_F(Polyline2dTest, TransformMovesVerticesWidthsAndTangents) {
  AcDb2dPolyline pl;
  Tz2dVertex v = vertex(1, 0);
  v.flags = Tz2dVertex::kTangentDefined;
  v.tangent = 0;
  v.startWidth = v.endWidth = 1;
  pl.appendVertex(v);
  pl.appendVertex(vertex(2, 0));
  // The vertex (1,0) is scaled to (2,0) and turned by 90 degrees to (0,2). The tangent is an
  // angle, so rotation adds pi/2 and scaling leaves it alone; the width follows the scale, 1 * 2 =
  // 2.
  ASSERT_EQ(pl.transformBy(AcGeMatrix3d::rotation(3.14159265358979323846 / 2, AcGeVector3d::kZAxis) *
                           AcGeMatrix3d::scaling(2)),
            Acad::eOk);
  Tz2dVertex out;
  pl.getVertexAt(0, out);
  // The cosine of pi/2 is not exactly 0 in floating point, so the position needs a tolerance.
  EXPECT_TRUE(out.position.isEqualTo(AcGePoint2d(0, 2), AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(out.tangent, 3.14159265358979323846 / 2, 1e-12);
  EXPECT_EQ(out.startWidth, 2);
  // A tangent cannot be stretched.
  AcGeMatrix3d stretch;
  stretch.entry[1][1] = 3;
  EXPECT_EQ(pl.transformBy(stretch), Acad::eNotApplicable);
}

}  // namespace
