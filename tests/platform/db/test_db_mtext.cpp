// Multiline texts: lines and formatting codes, the box about the attachment point.
#include <gtest/gtest.h>
#include "platform/db/mtext.h"
#include "platform/db/mtext_lines.h"
#include "platform/db/text_metrics.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/fallback_metrics_test.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// With the fallback metrics at height 3: "ab" is 3.6 wide, a line box 3.6 high, and
// each further line adds 5.
class MTextTest : public FallbackMetricsTest {};

AcDbExtents box(double x0, double y0, double x1, double y1) {
  return AcDbExtents(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

// Uses height 3 so that the widths and line heights given for the fallback metrics apply. The
// location is left unset, and the expected boxes place the attachment point at the origin.
AcDbExtents extentsOf(const char* contents, AcDbMText::AttachmentPoint at, double rotation = 0) {
  AcDbMText m;
  m.setContents(contents);
  m.setTextHeight(3);
  m.setAttachment(at);
  m.setRotation(rotation);
  AcDbExtents e;
  EXPECT_EQ(m.getGeomExtents(e), Acad::eOk);
  return e;
}

TEST_F(MTextTest, PlainLinesDropFormattingCodes) {
  struct Case {
    const char* contents;
    std::vector<CString> lines;
  };
  // Codes with arguments run to their semicolon and vanish, while \~ becomes a space. A doubled
  // backslash is a literal one, so the P after it breaks no line. Stacked text keeps its digits
  // but loses the slash: "1" followed by 1/2 reads "112". A lone \P separates two empty lines.
  const Case cases[] = {
      {"ab\\Pcd", {"ab", "cd"}},
      {"{\\fArial|b1|i0;ab}\\~c", {"ab c"}},
      {"\\A1;\\H2.5x;\\C3;x\\Ly\\l", {"xy"}},
      {"a\\\\Pb", {"a\\Pb"}},
      {"\\{x\\}", {"{x}"}},
      {"1\\S1/2;", {"112"}},
      {"嘰P", {"嘰P"}},  // the trail byte 0x5C of the ideograph is no backslash
      {"中\\P文", {"中", "文"}},
      {"\\P", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(tzMTextPlainLines(c.contents), c.lines);
  }
}

TEST_F(MTextTest, BoxSitsAboutTheAttachmentPoint) {
  EXPECT_TRUE(sameExtents(extentsOf("ab", AcDbMText::kTopLeft), box(0, -3.6, 3.6, 0)));
  // The widest line, "abcd", is 7.2 and two lines are 3.6 + 5 = 8.6 high. Centring halves both,
  // giving 3.6 and 4.3 to each side.
  EXPECT_TRUE(sameExtents(extentsOf("ab\\Pabcd", AcDbMText::kMiddleCenter), box(-3.6, -4.3, 3.6, 4.3)));
  EXPECT_TRUE(sameExtents(extentsOf("ab\\Pabcd", AcDbMText::kBottomRight), box(-7.2, 0, 0, 8.6)));
  // The quarter turn is about the attachment point, so the box below and right of it swings to
  // above and right.
  EXPECT_TRUE(sameExtents(extentsOf("ab", AcDbMText::kTopLeft, kPi / 2), box(0, 0, 3.6, 3.6)));
  // Formatting codes take no room.
  EXPECT_TRUE(sameExtents(extentsOf("{\\fArial;ab}", AcDbMText::kTopLeft), extentsOf("ab", AcDbMText::kTopLeft)));
  AcDbMText empty;
  empty.setContents("{\\H2;}");
  AcDbExtents e;
  // Only codes are left in this text, so there is nothing to measure and no box is returned.
  EXPECT_EQ(empty.getGeomExtents(e), Acad::eInvalidExtents);
}

TEST_F(MTextTest, TransformScalesHeightAndWidthAndRefusesMirrors) {
  AcDbMText m;
  m.setLocation(AcGePoint3d(1, 0, 0));
  m.setTextHeight(2);
  m.setWidth(10);
  ASSERT_EQ(m.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2)),
            Acad::eOk);
  EXPECT_NEAR(m.textHeight(), 4, 1e-12);
  EXPECT_NEAR(m.width(), 20, 1e-12);
  EXPECT_NEAR(m.rotation(), kPi / 2, 1e-12);
  // Scaling takes (1, 0, 0) to (2, 0, 0), and the quarter turn takes that to (0, 2, 0).
  EXPECT_TRUE(m.location().isEqualTo(AcGePoint3d(0, 2, 0), AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(m.direction().isEqualTo(AcGeVector3d::kYAxis, AcGeTol(1e-9, 1e-9)));
  AcGeMatrix3d mirror;
  // Negating x alone makes a reflection, which a rotation and a height cannot express.
  mirror.entry[0][0] = -1;
  EXPECT_EQ(m.transformBy(mirror), Acad::eNotApplicable);
  EXPECT_EQ(m.setTextHeight(0), Acad::eInvalidInput);
  EXPECT_EQ(m.setWidth(-1), Acad::eInvalidInput);
  EXPECT_EQ(m.setAttachment(static_cast<AcDbMText::AttachmentPoint>(10)), Acad::eInvalidInput);
  EXPECT_EQ(m.setContents(nullptr), Acad::eInvalidInput);
  // Still 4: neither the refused mirror nor the refused zero height changed the text.
  EXPECT_NEAR(m.textHeight(), 4, 1e-12);
}

}  // namespace
