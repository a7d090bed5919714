// Whether an entity can become a border: only what converts to a closed outline.
#include "platform/db/circle.h"
#include "platform/db/ellipse.h"
#include "platform/db/fault_plan.h"
#include "platform/db/line.h"
#include "platform/db/polyline.h"
#include "platform/db/polyline2d.h"
#include "records/border_names.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/records/records_helpers.h"

namespace {

using BorderOutline = DbTest;

// A square of side 10 whose first corner is not repeated at the end. The open and the closed
// variant have the same vertices and differ in the closed flag alone, so that flag decides the
// expected answer.
AcDbPolyline* lightweight(bool closed) {
  AcDbPolyline* pl = new AcDbPolyline;
  const double xs[4] = {0, 10, 10, 0}, ys[4] = {0, 0, 10, 10};
  for (unsigned int v = 0; v < 4; ++v) pl->addVertexAt(v, AcGePoint2d(xs[v], ys[v]));
  pl->setClosed(closed);
  return pl;
}

// The older polyline kind as a triangle, again with equal vertices in both variants; makeClosed is
// the one difference.
AcDb2dPolyline* old2d(bool closed) {
  AcDb2dPolyline* pl = new AcDb2dPolyline;
  const double xs[3] = {0, 10, 5}, ys[3] = {0, 0, 8};
  for (int v = 0; v < 3; ++v) {
    Tz2dVertex vertex;
    vertex.position = AcGePoint2d(xs[v], ys[v]);
    pl->appendVertex(vertex);
  }
  if (closed) pl->makeClosed();
  return pl;
}

TEST_F(BorderOutline, OnlyClosedShapesCanBecomeBorders) {
  struct Case {
    const char* what;
    AcDbEntity* ent;
    int expected;
  };
  const AcGeVector3d up(0, 0, 1);
  // The entities are created along with the table and belong to no database yet. Each one passes
  // to model space when the loop appends it, so an entity may appear in one row only.
  const Case cases[] = {
      {"closed lightweight polyline", lightweight(true), 1},
      {"open lightweight polyline", lightweight(false), 0},
      {"closed 2D polyline", old2d(true), 1},
      {"open 2D polyline", old2d(false), 0},
      {"circle", new AcDbCircle(AcGePoint3d(5, 5, 0), up, 3), 1},
      {"full ellipse", new AcDbEllipse(AcGePoint3d(0, 0, 0), up, AcGeVector3d(4, 0, 0), 0.5), 1},
      {"line", new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), 0},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), c.ent);
    EXPECT_EQ(IsCanSetAsOneBorder(id), c.expected) << c.what;
    // The report must be empty after a 0 as well as after a 1, as the question is not meant to
    // change the drawing.
    EXPECT_EQ(describeDirt(db), "") << c.what;
  }
}

TEST_F(BorderOutline, IdsThatNameNoOpenableEntityGiveZero) {
  const AcDbObjectId erased = addBorder(db, "0");
  eraseObject(erased);
  const AcDbObjectId refused = addBorder(db, "0");
  // This border is alive and closed, so the fault is the only thing that stands in its way; the
  // last check gets 1 once it is cleared.
  db->faultPlan().arm(AcDbFaultPlan::kOpen, refused);

  EXPECT_EQ(IsCanSetAsOneBorder(AcDbObjectId()), 0);
  EXPECT_EQ(IsCanSetAsOneBorder(erased), 0);
  EXPECT_EQ(IsCanSetAsOneBorder(db->layerZero()), 0) << "a layer is not an entity";
  EXPECT_EQ(IsCanSetAsOneBorder(refused), 0);
  // Exactly one refusal shows that the function really tried to open the entity and did not try a
  // second time after being turned down.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kOpen), 1);

  db->faultPlan().clear();
  EXPECT_EQ(IsCanSetAsOneBorder(refused), 1);
}

}  // namespace
