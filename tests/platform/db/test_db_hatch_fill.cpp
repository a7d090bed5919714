/*
 * Checks the line pieces that a hatch computes from its loops and pattern. The tests set a pattern
 * or style, append loops, call evaluateHatch and then read the pieces back, comparing their
 * number, ends and lengths with values worked out by hand. Evaluation is a separate step: a new or
 * changed hatch has no lines until it is run again. The cases cover clipping to straight and
 * curved edges, nested islands, dashes, and a pattern too dense to draw.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "platform/db/database.h"
#include "platform/db/hatch.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/hatch_test_helpers.h"

namespace {

const double kPi = 3.14159265358979323846;

// True when either coordinate lies on the line of a side, even beyond the corners; the caller
// checks separately that the point is within the square.
bool onSquareSide(const AcGePoint2d& p, double lo, double hi) {
  const double e = 1e-9;
  return std::fabs(p.x - lo) < e || std::fabs(p.x - hi) < e || std::fabs(p.y - lo) < e || std::fabs(p.y - hi) < e;
}

class DbHatchFill : public DbTest {};

TEST_F(DbHatchFill, Ansi31OverASquareDrawsParallelDiagonalsInsideIt) {
  AcDbHatch* h = new AcDbHatch;
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0, 10, 10), AcGeDoubleArray()), Acad::eOk);
  AcDbObjectId id = tzt::appendTo(db->modelSpaceId(), h);
  // Opened again through its id, now as an object in model space, because evaluateHatch changes it
  // and so needs a write open.
  ASSERT_EQ(acdbOpenObject(h, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(h->numHatchLines(), 0);  // not evaluated yet
  ASSERT_EQ(h->evaluateHatch(), Acad::eOk);
  const std::vector<tzt::Piece> lines = tzt::hatchLines(*h);
  h->close();

  // Lines y - x = 4.490128 k (3.175 apart square to them) for k = -2..2; the middle one
  // runs corner to corner.
  ASSERT_EQ(lines.size(), 5u);
  double total = 0;
  for (const tzt::Piece& p : lines) {
    const AcGeVector2d d = p.end - p.start;
    EXPECT_NEAR(std::fabs(d.x), std::fabs(d.y), 1e-9);
    // Equal sizes of x and y also fit 135 degrees; equal signs leave only 45, whichever end the
    // piece starts from.
    EXPECT_GT(d.x * d.y, 0.0);  // 45 degrees, not 135
    for (const AcGePoint2d& q : {p.start, p.end}) {
      EXPECT_GE(q.x, -1e-9);
      EXPECT_LE(q.x, 10 + 1e-9);
      EXPECT_GE(q.y, -1e-9);
      EXPECT_LE(q.y, 10 + 1e-9);
      EXPECT_TRUE(onSquareSide(q, 0, 10)) << q.x << "," << q.y;
    }
    // Recovers the line's number from its offset y - x. A whole number means the family passes
    // through the origin and keeps its spacing.
    const double k = (p.start.y - p.start.x) / (3.175 * std::sqrt(2.0));
    EXPECT_NEAR(k, std::round(k), 1e-9);
    total += p.length();
  }
  // A line offset by c is sqrt 2 * (10 - |c|) long inside the square. Offsets 0, 4.49 and 8.98
  // (the last two on both sides) add up to about 32.61; k = 3 would be at 13.47, outside. The
  // tolerance is wide because the offsets are rounded to six decimals.
  EXPECT_NEAR(total, std::sqrt(2.0) * (50 - 2 * (4.490128 + 8.980256)), 1e-4);
}

TEST_F(DbHatchFill, ABulgedEdgeIsFilledToItsArc) {
  // Lines y = 1 .. 15 (user-defined, spacing 1) over a square whose top edge is a half
  // circle of radius 5 about (5, 10.5).
  AcDbHatch h;
  // The third bulge belongs to the edge from (10, 10.5) to (0, 10.5). A bulge is the tangent of a
  // quarter of the arc's angle, so 1 is a half circle; it tops out at y = 15.5, which makes y = 15
  // the last line. No pattern is set, so the new hatch's own one is used.
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0.5, 10, 10.5), tzt::doubles({0, 0, 1, 0})),
            Acad::eOk);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  const std::vector<tzt::Piece> lines = tzt::hatchLines(h);
  ASSERT_EQ(lines.size(), 15u);
  for (const tzt::Piece& p : lines) {
    EXPECT_NEAR(p.start.y, p.end.y, 1e-12);
    const double y = p.start.y;
    EXPECT_NEAR(y, std::round(y), 1e-12);
    const double lo = std::fmin(p.start.x, p.end.x), hi = std::fmax(p.start.x, p.end.x);
    if (y <= 10.5) {
      EXPECT_NEAR(lo, 0, 1e-9) << y;
      EXPECT_NEAR(hi, 10, 1e-9) << y;
    } else {
      // Half the chord at height y: for y = 13 it is sqrt(25 - 6.25), about 4.33, so the line runs
      // from x = 0.67 to 9.33.
      const double half = std::sqrt(25 - (y - 10.5) * (y - 10.5));
      EXPECT_NEAR(lo, 5 - half, 1e-9) << y;
      EXPECT_NEAR(hi, 5 + half, 1e-9) << y;
    }
  }
}

struct StyleCase {
  AcDbHatch::HatchStyle style;
  std::size_t pieces;
  double length;
};

TEST_F(DbHatchFill, IslandsFollowTheHatchStyle) {
  // Lines y = 1 .. 10 over 0..10; an island 3..7 holding an island 4..6 (in y shifted by
  // half a unit so no line runs along an edge).
  const StyleCase cases[] = {
      {AcDbHatch::kNormal, 16, 88},   // the inner island is hatched again
      {AcDbHatch::kOuter, 14, 84},    // only down to the first island
      {AcDbHatch::kIgnore, 10, 100},  // islands ignored
  };
  for (const StyleCase& c : cases) {
    AcDbHatch h;
    ASSERT_EQ(h.setHatchStyle(c.style), Acad::eOk);
    // Listed innermost first: the style goes by nesting, not by order.
    ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, tzt::rect(4, 4.5, 6, 6.5), AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0.5, 10, 10.5), AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, tzt::rect(3, 3.5, 7, 7.5), AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
    const std::vector<tzt::Piece> lines = tzt::hatchLines(h);
    EXPECT_EQ(lines.size(), c.pieces) << c.style;
    EXPECT_NEAR(tzt::totalLength(lines), c.length, 1e-9) << c.style;
  }
}

struct DashCase {
  std::vector<double> dashes;
  std::vector<std::pair<double, double>> pieces;  // x ranges along y = 0
};

TEST_F(DbHatchFill, DashesRepeatFromEachLinesOriginAndAreClipped) {
  // A positive entry draws, a negative one skips and 0 is a dot. {2, -1} repeats every 3 from x =
  // 0, giving 0..2, 3..5 and 6..8, which the loop from 0.5 to 7.5 cuts to 0.5..2 and 6..7.5. {-1,
  // 1.5} starts with its gap and repeats every 2.5.
  const DashCase cases[] = {
      {{2, -1}, {{0.5, 2}, {3, 5}, {6, 7.5}}},
      {{0, -1}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},  // dots
      {{-1, 1.5}, {{1, 2.5}, {3.5, 5}, {6, 7.5}}},
  };
  for (const DashCase& c : cases) {
    TzHatchPatternLine line;
    // The neighbouring lines fall at y = 10 and -10, while the loop spans only -1 to 1.
    line.offsetY = 10;  // one line only crosses the loop
    line.dashes = c.dashes;
    AcDbHatch h;
    ASSERT_EQ(h.setPatternData(AcDbHatch::kCustomDefined, "TEST", 0, 1, 1, false, false, {line}), Acad::eOk);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, tzt::rect(0.5, -1, 7.5, 1), AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
    const std::vector<tzt::Piece> lines = tzt::hatchLines(h);
    // The sizes must agree before the pieces are compared by index; the first dash names the
    // failing case, as it differs in all three.
    ASSERT_EQ(lines.size(), c.pieces.size()) << c.dashes[0];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].start.x, c.pieces[i].first, 1e-12);
      EXPECT_NEAR(lines[i].end.x, c.pieces[i].second, 1e-12);
      EXPECT_NEAR(lines[i].start.y, 0, 1e-12);
    }
  }
}

TEST_F(DbHatchFill, UnevaluatedChangedOrTooDenseHatchesHaveNoLines) {
  AcDbHatch h;
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);  // no loops: nothing to draw
  EXPECT_EQ(h.numHatchLines(), 0);
  ASSERT_EQ(h.setPattern(AcDbHatch::kPreDefined, "NET"), Acad::eOk);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0, 100, 100), AcGeDoubleArray()), Acad::eOk);
  ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
  EXPECT_GT(h.numHatchLines(), 0);
  AcGePoint2d s, e;
  // Valid indices end at the count minus one, so the count itself is refused.
  EXPECT_EQ(h.getHatchLineDataAt(h.numHatchLines(), s, e), Acad::eInvalidIndex);
  // The lines held were computed for the old angle, so changing it drops them instead of leaving
  // stale ones to be drawn.
  ASSERT_EQ(h.setPatternAngle(kPi / 7), Acad::eOk);
  EXPECT_FALSE(h.isEvaluated());
  EXPECT_EQ(h.numHatchLines(), 0);
  ASSERT_EQ(h.setPatternScale(1e-5), Acad::eOk);  // lines 3e-5 apart over 100 units
  // That would be about three million lines across the square. The evaluation is refused as a
  // whole, leaving no partial set behind.
  EXPECT_EQ(h.evaluateHatch(), Acad::eOutOfRange);
  EXPECT_FALSE(h.isEvaluated());
  EXPECT_EQ(h.numHatchLines(), 0);
}

}  // namespace
