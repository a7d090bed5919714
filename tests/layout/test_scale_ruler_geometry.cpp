/*
 * Checks the arithmetic of the scale ruler without drawing one. WorkOutScaleRuler parses the two
 * text settings, turns a paper length in millimetres into metres at the sheet's scale, rounds that
 * with RoundRulerLength and converts it back to paper. It returns false with a reason when no bar
 * results. RulerLengthText writes the lengths as labels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "layout/scale_ruler_geometry.h"
#include "template/scale_ruler.h"
#include "tests/fixtures/db_fixture.h"

namespace {

class ScaleRulerGeometryTest : public DbTest {};

CScaleRuler Ruler(const char* segments, const char* length) {
  CScaleRuler r;
  r.m_rulerParam1 = segments;
  r.m_rulerParam2 = length;
  return r;
}

TEST_F(ScaleRulerGeometryTest, SegmentsRoundToOneTwoOrFive) {
  // The leading digits go to 1, 2, 5 or 10 and the power of ten is kept: 0.019 is 1.9 hundredths
  // and gives 0.02, while 7.2 moves up to 10. Zero and negative lengths give 0.
  struct Case {
    double in, out;
  } cases[] = {{19, 20},  {1, 1},        {1.4, 1},     {1.5, 2},     {3, 2}, {3.2, 5}, {7, 5},
               {7.2, 10}, {0.019, 0.02}, {2500, 2000}, {4000, 5000}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundRulerLength(c.in), c.out) << c.in;
  EXPECT_EQ(RoundRulerLength(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(RoundRulerLength(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(ScaleRulerGeometryTest, BarAtTheSheetsScale) {
  ScaleRulerGeometry g;
  CString why;
  // 10 mm at 1:1900 is 19 m: segments of 20 m, each 20 * 1000 / 1900 mm on the paper.
  ASSERT_TRUE(WorkOutScaleRuler(Ruler("5", " 10"), 1900, g, why)) << why.str();
  EXPECT_EQ(g.segments, 5);
  EXPECT_DOUBLE_EQ(g.segmentModelLength, 20);
  EXPECT_NEAR(g.segmentPaperLength, 10.526315789, 1e-9);
  EXPECT_NEAR(g.barPaperLength(), 52.631578947, 1e-9);
  // 20 mm at 1:500 is 10 m, already a round length, so the paper length comes back as the 20 mm
  // asked for.
  ASSERT_TRUE(WorkOutScaleRuler(Ruler("4", "20"), 500, g, why));
  EXPECT_DOUBLE_EQ(g.segmentModelLength, 10);
  EXPECT_DOUBLE_EQ(g.segmentPaperLength, 20);
}

TEST_F(ScaleRulerGeometryTest, SettingsThatGiveNoBar) {
  struct Case {
    const char *segments, *length;
    double scale;
    const char* reason;
  } cases[] = {
      {"", "", 1000, "number of segments"},  // a ruler with no settings
      {"A", "10", 1000, "number of segments"},
      {"2.5", "10", 1000, "number of segments"},
      {"0", "10", 1000, "number of segments"},
      {"1000", "10", 1000, "number of segments"},
      {"5", "B", 1000, "segment length"},
      {"5", "-10", 1000, "segment length"},
      {"5", "10mm", 1000, "segment length"},
      {"5", "10", 0, "no segment length"},
      {"5", "10", -1, "no segment length"},
      {"5", "1e-300", 1e-300, "segment of no length"},  // a model length that underflows
  };
  for (const Case& c : cases) {
    ScaleRulerGeometry g;
    CString why;
    EXPECT_FALSE(WorkOutScaleRuler(Ruler(c.segments, c.length), c.scale, g, why)) << c.segments << " " << c.length;
    EXPECT_NE(why.str().find(c.reason), std::string::npos) << why.str();
    // A refused ruler must leave no segments behind, even where the segment count itself was
    // valid.
    EXPECT_EQ(g.segments, 0);
  }
}

TEST_F(ScaleRulerGeometryTest, LabelsInTheirShortestForm) {
  EXPECT_EQ(RulerLengthText(20).str(), "20");
  EXPECT_EQ(RulerLengthText(0).str(), "0");
  EXPECT_EQ(RulerLengthText(0.5).str(), "0.5");
  // In binary floating point 3 * 0.1 is slightly more than 0.3, so printing every digit would put
  // 0.30000000000000004 on the ruler.
  EXPECT_EQ(RulerLengthText(3 * 0.1).str(), "0.3");
  EXPECT_EQ(RulerLengthText(2500).str(), "2500");
  EXPECT_EQ(RulerLengthText(0.002).str(), "0.002");
}

}  // namespace
