// Single-line texts: extents from font metrics about the alignment, transforms, setters.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include "platform/db/attribute.h"
#include "platform/db/attribute_definition.h"
#include "platform/db/database.h"
#include "platform/db/text.h"
#include "platform/db/text_metrics.h"
#include "platform/db/text_style_table_record.h"
#include "platform/ge/extents.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/fallback_metrics_test.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/db_entity_samples.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Runs with whichever font the machine has, so these tests compare one measure with another
// instead of expecting fixed widths.
class TextTest : public DbTest {};

// With the fallback metrics "ab" at height 10 is 12 wide, 10 above and 2 below the baseline.
class TextFallbackTest : public FallbackMetricsTest {};

// Builds a flat box at z = 0 from its lower left and upper right corners.
AcDbExtents box(double x0, double y0, double x1, double y1) {
  return AcDbExtents(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

// Returns the extents by value so that a case can compare them in one expression. It reports a
// failure with EXPECT because ASSERT only compiles in a function returning void; after a failed
// call the caller still gets whatever e holds.
AcDbExtents extentsOf(const AcDbText& t) {
  AcDbExtents e;
  EXPECT_EQ(t.getGeomExtents(e), Acad::eOk);
  return e;
}

// One row of the alignment table. Left on the baseline is placed by position, align and fit run
// from position to alignment, and the other modes are placed by alignment alone.
struct AlignmentCase {
  const char* name;
  AcDb::TextHorzMode h;
  AcDb::TextVertMode v;
  AcGePoint3d position, alignment;
  AcDbExtents expected;
};

// Each expected box is the plain one, x 0 to 12 and y -2 to 10, shifted or scaled. Centring shifts
// x by -6. Bottom lifts y by the descent, 2, top lowers it by the height, 10, and vertical middle
// by half the height, 5. The middle of the ink is (10 - 2) / 2 = 4 above the baseline, which gives
// -6 to 6.
TEST_F(TextFallbackTest, BoxIsPlacedAboutTheAlignmentPoint) {
  // The two points are far apart, so a box placed about the wrong one misses its expected value by
  // 100 in x and 50 in y.
  const AcGePoint3d far(100, 50, 0), origin(0, 0, 0);
  // Align and fit stretch the 12 wide text over a distance of 24. Align doubles everything, so the
  // box reaches 20 up and 4 down, while fit widens only and keeps 10 and 2. On the turned baseline
  // the distance is 12, so the size stays and the ascent points towards negative x.
  const AlignmentCase cases[] = {
      {"left baseline runs from the position", AcDb::kTextLeft, AcDb::kTextBase, far, origin,
       box(100, 48, 112, 60)},
      {"center", AcDb::kTextCenter, AcDb::kTextBase, far, origin, box(-6, -2, 6, 10)},
      {"right", AcDb::kTextRight, AcDb::kTextBase, far, origin, box(-12, -2, 0, 10)},
      {"bottom", AcDb::kTextLeft, AcDb::kTextBottom, far, origin, box(0, 0, 12, 12)},
      {"vertical middle", AcDb::kTextLeft, AcDb::kTextVertMid, far, origin, box(0, -7, 12, 5)},
      {"top", AcDb::kTextLeft, AcDb::kTextTop, far, origin, box(0, -12, 12, 0)},
      {"top center", AcDb::kTextCenter, AcDb::kTextTop, far, origin, box(-6, -12, 6, 0)},
      {"middle of the ink", AcDb::kTextMid, AcDb::kTextBase, far, origin, box(-6, -6, 6, 6)},
      {"align scales the height", AcDb::kTextAlign, AcDb::kTextBase, origin, AcGePoint3d(24, 0, 0),
       box(0, -4, 24, 20)},
      {"fit keeps the height", AcDb::kTextFit, AcDb::kTextBase, origin, AcGePoint3d(24, 0, 0), box(0, -2, 24, 10)},
      {"align along a turned baseline", AcDb::kTextAlign, AcDb::kTextBase, origin, AcGePoint3d(0, 12, 0),
       box(-10, 0, 2, 12)},
  };
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbText t(c.position, "ab", AcDbObjectId::kNull, 10);
    ASSERT_EQ(t.setHorizontalMode(c.h), Acad::eOk);
    ASSERT_EQ(t.setVerticalMode(c.v), Acad::eOk);
    ASSERT_EQ(t.setAlignmentPoint(c.alignment), Acad::eOk);
    EXPECT_TRUE(sameExtents(extentsOf(t), c.expected));
  }
}

// All boxes start from the plain one, x 0 to 12 and y -2 to 10, with the position at the origin. A
// quarter turn sends the ascent to x = -10 and the descent to x = 2. An oblique angle of 45
// degrees shifts each point sideways by its own y, so the bottom left corner goes to -2 and the
// top right one to 12 + 10 = 22. The mirrors flip the box about the position, not about its own
// centre.
TEST_F(TextFallbackTest, RotationObliqueMirrorAndWidthFactorShapeTheBox) {
  struct Case {
    const char* name;
    std::function<void(AcDbText&)> set;
    AcDbExtents expected;
  };
  const Case cases[] = {
      {"rotated 90 degrees", [](AcDbText& t) { t.setRotation(kPi / 2); }, box(-10, 0, 2, 12)},
      {"oblique 45 degrees", [](AcDbText& t) { t.setOblique(kPi / 4); }, box(-2, -2, 22, 10)},
      {"backwards", [](AcDbText& t) { t.mirrorInX(true); }, box(-12, -2, 0, 10)},
      {"upside down", [](AcDbText& t) { t.mirrorInY(true); }, box(0, -10, 12, 2)},
      {"half width", [](AcDbText& t) { t.setWidthFactor(0.5); }, box(0, -2, 6, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new text for each case keeps one setting from adding to the next.
    AcDbText t(AcGePoint3d(0, 0, 0), "ab", AcDbObjectId::kNull, 10);
    c.set(t);
    EXPECT_TRUE(sameExtents(extentsOf(t), c.expected));
  }
}

TEST_F(TextTest, ExtentsGrowWithTheStringAndDoubleWithTheHeight) {
  const AcGePoint3d at(30, 40, 0);
  // All four texts start at the same point off the origin, so their right edges can be compared
  // directly, and a height that scaled the position too would show.
  AcDbText two(at, "ab", AcDbObjectId::kNull, 2.5), three(at, "abc", AcDbObjectId::kNull, 2.5),
      tall(at, "ab", AcDbObjectId::kNull, 5), cjk(at, "中文", AcDbObjectId::kNull, 2.5);
  const AcDbExtents e2 = extentsOf(two), e3 = extentsOf(three), eTall = extentsOf(tall), eCjk = extentsOf(cjk);
  EXPECT_NEAR(e2.minPoint().x, at.x, 1e-12);  // the box runs from the position
  EXPECT_GT(e3.maxPoint().x, e2.maxPoint().x);
  // Doubling the height doubles the box about the position.
  EXPECT_NEAR(eTall.maxPoint().x - at.x, 2 * (e2.maxPoint().x - at.x), 1e-9);
  // Ascent and descent are measured from y = 40, the baseline, so each has to double by itself;
  // comparing the total height could hide a shifted baseline.
  EXPECT_NEAR(eTall.maxPoint().y - at.y, 2 * (e2.maxPoint().y - at.y), 1e-9);
  EXPECT_NEAR(eTall.minPoint().y - at.y, 2 * (e2.minPoint().y - at.y), 1e-9);
  // Two ideographs are wider than two Latin letters.
  EXPECT_GT(eCjk.maxPoint().x, e2.maxPoint().x);
}

TEST_F(TextTest, EmptyTextHasNoExtents) {
  // The position is valid and only the string is empty, so the refusal comes from there being
  // nothing to measure.
  AcDbText t(AcGePoint3d(1, 1, 0), "");
  AcDbExtents e;
  EXPECT_EQ(t.getGeomExtents(e), Acad::eInvalidExtents);
}

TEST_F(TextTest, StyleFontDecidesTheMetrics) {
  // A style whose TrueType typeface is installed measures in it, not in the CJK font.
  TextStyleFont dejavu;
  dejavu.typeface = "DejaVu Sans";
  // The font lookup falls back to another file when the typeface is missing. Without this check
  // the two texts could measure in the same font and the last comparison would fail for no fault
  // of the style.
  if (tzTextFontFile(dejavu).find("DejaVuSans.ttf") == std::string::npos)
    GTEST_SKIP() << "DejaVu Sans not installed";
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbTextStyleTableRecord* style = new AcDbTextStyleTableRecord;
  // Name and font are set before the record goes into the table, so it is complete when the table
  // takes it and the id is given out.
  style->setName("LATIN");
  style->setFont("DejaVu Sans", false, false, 0, 0);
  AcDbObjectId styleId;
  ASSERT_EQ(table->add(styleId, style), Acad::eOk);
  style->close();
  table->close();
  AcDbText plain(AcGePoint3d(0, 0, 0), "abc", AcDbObjectId::kNull, 10),
      latin(AcGePoint3d(0, 0, 0), "abc", styleId, 10);
  EXPECT_EQ(latin.textStyle(), styleId);
  // String, height and position are equal in both texts, so a different right edge can only come
  // from the font of the style.
  EXPECT_NE(extentsOf(latin).maxPoint().x, extentsOf(plain).maxPoint().x);
}

// One text takes a rotation and then a scaling, so the second step works on an already turned
// text. The quarter turn about the origin takes (10, 0) to (0, 10), and the factor 3 takes the
// height from 2 to 6.
TEST_F(TextTest, TransformCarriesPositionRotationHeightAndMirror) {
  AcDbText t(AcGePoint3d(10, 0, 0), "ab", AcDbObjectId::kNull, 2);
  ASSERT_EQ(t.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_TRUE(t.position().isEqualTo(AcGePoint3d(0, 10, 0), AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(t.rotation(), kPi / 2, 1e-12);
  ASSERT_EQ(t.transformBy(AcGeMatrix3d::scaling(3)), Acad::eOk);
  EXPECT_NEAR(t.height(), 6, 1e-12);
  // A mirror across the y axis keeps the normal and draws the glyphs backwards.
  AcGeMatrix3d mirror;
  // The matrix starts as the identity, so changing this one entry negates x and leaves y and z
  // alone.
  mirror.entry[0][0] = -1;
  AcDbText m(AcGePoint3d(5, 0, 0), "ab", AcDbObjectId::kNull, 2);
  ASSERT_EQ(m.transformBy(mirror), Acad::eOk);
  EXPECT_TRUE(m.isMirroredInX());
  EXPECT_TRUE(m.normal().isEqualTo(AcGeVector3d::kZAxis));
  // The remainder brings the angle into -pi to pi, so 0 and a full turn both pass.
  EXPECT_NEAR(std::remainder(m.rotation(), 2 * kPi), 0, 1e-12);
  // The position goes from x = 5 to x = -5 and the glyphs now run to the left of it, so the
  // position is the right edge of the box.
  EXPECT_NEAR(extentsOf(m).maxPoint().x, -5, 1e-9);
}

// The setters must check a value before storing it. Only a status other than eOk is asked for,
// since the cases need not share one error code.
TEST_F(TextTest, BadValuesAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<Acad::ErrorStatus(AcDbText&)> set;
  };
  const Case cases[] = {
      {"zero height", [](AcDbText& t) { return t.setHeight(0); }},
      {"negative height", [](AcDbText& t) { return t.setHeight(-2); }},
      {"NaN height", [](AcDbText& t) { return t.setHeight(NAN); }},
      {"zero width factor", [](AcDbText& t) { return t.setWidthFactor(0); }},
      {"infinite width factor", [](AcDbText& t) { return t.setWidthFactor(INFINITY); }},
      {"oblique 86 degrees", [](AcDbText& t) { return t.setOblique(86 * kPi / 180); }},
      {"NaN rotation", [](AcDbText& t) { return t.setRotation(NAN); }},
      {"NaN position", [](AcDbText& t) { return t.setPosition(AcGePoint3d(NAN, 0, 0)); }},
      {"infinite alignment point", [](AcDbText& t) { return t.setAlignmentPoint(AcGePoint3d(0, INFINITY, 0)); }},
      {"horizontal mode 6", [](AcDbText& t) { return t.setHorizontalMode(static_cast<AcDb::TextHorzMode>(6)); }},
      {"vertical mode -1", [](AcDbText& t) { return t.setVerticalMode(static_cast<AcDb::TextVertMode>(-1)); }},
      {"zero normal", [](AcDbText& t) { return t.setNormal(AcGeVector3d(0, 0, 0)); }},
      {"null string", [](AcDbText& t) { return t.setTextString(nullptr); }},
      {"a layer as text style", [this](AcDbText& t) { return t.setTextStyle(db->layerZero()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The height and rotation are set to 2.5 and 0.5, so a setter that put a default back instead
    // of keeping the old value would change the description.
    AcDbText t(AcGePoint3d(1, 2, 0), "ab", AcDbObjectId::kNull, 2.5, 0.5);
    // Comparing the whole description also catches a refused setter that touched some other
    // property.
    const std::string before = describeEntity(&t);
    EXPECT_NE(c.set(t), Acad::eOk);
    EXPECT_EQ(describeEntity(&t), before);
  }
  // 345 degrees is -15: an accepted oblique angle.
  AcDbText t(AcGePoint3d(1, 2, 0), "ab");
  EXPECT_EQ(t.setOblique(345 * kPi / 180), Acad::eOk);
}

// The definition's default string becomes the attribute's text, while tag, invisibility and field
// length are carried over. Position, height and rotation come out of the block transform.
TEST_F(TextTest, AttributeTakesDefinitionPlacedByTheBlockTransform) {
  AcDbAttributeDefinition def(AcGePoint3d(2, 0, 0), "默认", "TAG", "提示");
  def.setHeight(2);
  def.setInvisible(true);
  def.setFieldLength(8);
  AcDbAttribute attr;
  // The factors apply from right to left: scale, turn, then move. The definition's point (2, 0)
  // becomes (4, 0), then (0, 4), then (10, 14), and the height 2 becomes 4. In another order the
  // position would differ.
  const AcGeMatrix3d place = AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0)) *
                             AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2);
  ASSERT_EQ(attr.setAttributeFromBlock(&def, place), Acad::eOk);
  EXPECT_EQ(attr.tag(), CString("TAG"));
  EXPECT_EQ(attr.textString(), CString("默认"));
  EXPECT_TRUE(attr.isInvisible());
  EXPECT_EQ(attr.fieldLength(), 8);
  EXPECT_NEAR(attr.height(), 4, 1e-12);
  EXPECT_TRUE(attr.position().isEqualTo(AcGePoint3d(10, 14, 0), AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(attr.rotation(), kPi / 2, 1e-12);
  // A stretch cannot place a text: refused, the attribute unchanged.
  AcGeMatrix3d stretch;
  // Scaling x alone by 3 would need different factors along and across the text, which one height
  // cannot express.
  stretch.entry[0][0] = 3;
  const std::string before = describeEntity(&attr);
  EXPECT_EQ(attr.setAttributeFromBlock(&def, stretch), Acad::eNotApplicable);
  EXPECT_EQ(describeEntity(&attr), before);
  EXPECT_EQ(attr.setTag(""), Acad::eInvalidInput);
  EXPECT_EQ(def.setFieldLength(-1), Acad::eInvalidInput);
}

}  // namespace
