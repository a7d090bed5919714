/*
 * Checks how a hatch takes its pattern from the catalogue, from user-defined spacing or from data
 * supplied with it, and what line definitions result. Scale and angle are kept apart from the
 * pattern and applied to its lines, so the setters may come in any order. Refused calls must leave
 * name, type and definitions alone. Refusals also come from the database's fault plan, which tests
 * arm to make a valid call fail. Resident hatches are opened for write and must be closed by the
 * test.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include "platform/db/database.h"
#include "platform/db/fault_plan.h"
#include "platform/db/hatch.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/platform/db/hatch_test_helpers.h"

namespace {

const double kPi = 3.14159265358979323846;
// NaN compares false with everything, so a plain test for "zero or less" would let it through; the
// refusal tests need it for that reason.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Def {
  double angle, baseX, baseY, offsetX, offsetY;
  std::vector<double> dashes;
};

// Reads one definition into a struct. The dashes are copied to a std::vector so that they can be
// compared whole with ==.
Def defAt(const AcDbHatch& h, int i) {
  Def d{};
  AcGeDoubleArray dashes;
  EXPECT_EQ(h.getPatternDefinitionAt(i, d.angle, d.baseX, d.baseY, d.offsetX, d.offsetY, dashes), Acad::eOk);
  d.dashes.assign(dashes.begin(), dashes.end());
  return d;
}

class DbHatchPattern : public DbTest {
 protected:
  // A resident hatch, open for write, in model space; the caller closes it.
  AcDbHatch* residentHatch(AcDbObjectId& id) {
    id = tzt::appendTo(db->modelSpaceId(), new AcDbHatch);
    AcDbHatch* h = nullptr;
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_EQ(acdbOpenObject(h, id, AcDb::kForWrite), Acad::eOk);
    return h;
  }
};

TEST_F(DbHatchPattern, ANewHatchIsUserDefinedLines) {
  AcDbHatch h;
  EXPECT_EQ(h.patternType(), AcDbHatch::kUserDefined);
  EXPECT_STREQ(h.patternName(), "_USER");
  EXPECT_FALSE(h.isSolidFill());
  EXPECT_DOUBLE_EQ(h.patternScale(), 1.0);
  EXPECT_DOUBLE_EQ(h.patternSpace(), 1.0);
  EXPECT_EQ(h.hatchStyle(), AcDbHatch::kNormal);
  EXPECT_TRUE(h.normal().isEqualTo(AcGeVector3d::kZAxis));
  ASSERT_EQ(h.numPatternDefinitions(), 1);
  // Doubling adds a second family of lines at right angles to the first, hence two definitions
  // below.
  ASSERT_EQ(h.setPatternDouble(true), Acad::eOk);
  ASSERT_EQ(h.setPatternSpace(2.5), Acad::eOk);
  ASSERT_EQ(h.setPatternAngle(kPi / 6), Acad::eOk);
  ASSERT_EQ(h.numPatternDefinitions(), 2);
  const Def a = defAt(h, 0), b = defAt(h, 1);
  EXPECT_NEAR(a.angle, kPi / 6, 1e-12);
  EXPECT_NEAR(b.angle, kPi / 6 + kPi / 2, 1e-12);
  // The offset is the spacing, square to the lines.
  EXPECT_NEAR(a.offsetX, -2.5 * std::sin(kPi / 6), 1e-12);
  // At 30 degrees and a spacing of 2.5 the offset is about (-1.25, 2.165), a vector of length 2.5.
  EXPECT_NEAR(a.offsetY, 2.5 * std::cos(kPi / 6), 1e-12);
  EXPECT_TRUE(a.dashes.empty());
}

// One hatch gets its pattern first, the other its scale and angle first. Both must end with the
// same definitions, so setPattern has to apply values that were set before it.
TEST_F(DbHatchPattern, CataloguePatternsAreScaledAndRotatedInEitherOrder) {
  AcDbHatch first, after;
  ASSERT_EQ(first.setPattern(AcDbHatch::kPreDefined, "ansi32"), Acad::eOk);
  ASSERT_EQ(first.setPatternScale(2.0), Acad::eOk);
  ASSERT_EQ(first.setPatternAngle(kPi / 12), Acad::eOk);
  ASSERT_EQ(after.setPatternAngle(kPi / 12), Acad::eOk);
  ASSERT_EQ(after.setPatternScale(2.0), Acad::eOk);
  ASSERT_EQ(after.setPattern(AcDbHatch::kPreDefined, "ANSI32"), Acad::eOk);
  EXPECT_STREQ(first.patternName(), "ANSI32");
  ASSERT_EQ(first.numPatternDefinitions(), 2);
  ASSERT_EQ(after.numPatternDefinitions(), 2);
  for (const AcDbHatch* h : {&first, &after}) {
    // 45 degrees turned by 15; the second family starts 4.490128 * 2 along x, turned by 15.
    const Def a = defAt(*h, 0), b = defAt(*h, 1);
    // The catalogue's offset of 9.525 across the lines becomes 19.05 at scale 2. At 60 degrees
    // that gives about (-16.498, 9.525), and the second base point lands near (8.674, 2.324).
    EXPECT_NEAR(a.angle, kPi / 3, 1e-12);
    EXPECT_NEAR(a.offsetX, -19.05 * std::sin(kPi / 3), 1e-9);
    EXPECT_NEAR(a.offsetY, 19.05 * std::cos(kPi / 3), 1e-9);
    EXPECT_NEAR(b.baseX, 8.980256 * std::cos(kPi / 12), 1e-9);
    EXPECT_NEAR(b.baseY, 8.980256 * std::sin(kPi / 12), 1e-9);
  }
  AcDbHatch dashed;
  ASSERT_EQ(dashed.setPatternScale(0.5), Acad::eOk);
  ASSERT_EQ(dashed.setPattern(AcDbHatch::kPreDefined, "DASH"), Acad::eOk);
  // Exact comparison works here because halving a double loses nothing.
  EXPECT_EQ(defAt(dashed, 0).dashes, (std::vector<double>{1.5875, -1.5875}));
}

// A solid fill still evaluates and has extents, but it has no definitions and yields no hatch
// lines. The box therefore has to come from the loop.
TEST_F(DbHatchPattern, SolidIsAFillWithoutLines) {
  AcDbObjectId id;
  AcDbHatch* h = residentHatch(id);
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "Solid"), Acad::eOk);
  EXPECT_TRUE(h->isSolidFill());
  EXPECT_STREQ(h->patternName(), "SOLID");
  EXPECT_EQ(h->numPatternDefinitions(), 0);
  double a, bx, by, ox, oy;
  AcGeDoubleArray dashes;
  EXPECT_EQ(h->getPatternDefinitionAt(0, a, bx, by, ox, oy, dashes), Acad::eInvalidIndex);
  ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal, tzt::rect(0, 0, 10, 10), AcGeDoubleArray()), Acad::eOk);
  ASSERT_EQ(h->evaluateHatch(), Acad::eOk);
  EXPECT_TRUE(h->isEvaluated());
  EXPECT_EQ(h->numHatchLines(), 0);
  AcDbExtents ext;
  ASSERT_EQ(h->getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(10, 10, 0)));
  // Back to lines: no longer solid.
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  EXPECT_FALSE(h->isSolidFill());
  // Changing the pattern discards the evaluation, so evaluateHatch() is needed again before the
  // lines can be used.
  EXPECT_FALSE(h->isEvaluated());
  h->close();
}

// The type is a plain int so that values outside the enumeration can be listed.
struct RefusedPattern {
  int type;
  const char* name;
};

TEST_F(DbHatchPattern, NamesNotInTheCatalogueAreRefusedChangingNothing) {
  AcDbObjectId id;
  AcDbHatch* h = residentHatch(id);
  // ANSI37 has two definitions while a new hatch has one, so a fall back to the default would be
  // noticed.
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ANSI37"), Acad::eOk);
  const RefusedPattern cases[] = {
      {AcDbHatch::kPreDefined, "NOSUCHPATTERN"},
      {AcDbHatch::kPreDefined, ""},
      {AcDbHatch::kPreDefined, nullptr},
      {AcDbHatch::kCustomDefined, "NOSUCHPATTERN"},
      {7, "ANSI31"},
      {-1, "ANSI31"},
  };
  // The last two cases use a known name, which leaves the type as the only reason to refuse.
  for (const RefusedPattern& c : cases) {
    EXPECT_EQ(h->setPattern(static_cast<AcDbHatch::HatchPatternType>(c.type), c.name), Acad::eInvalidInput)
        << (c.name ? c.name : "(null)");
    EXPECT_STREQ(h->patternName(), "ANSI37");
    EXPECT_EQ(h->patternType(), AcDbHatch::kPreDefined);
    EXPECT_EQ(h->numPatternDefinitions(), 2);
  }
  h->close();
}

TEST_F(DbHatchPattern, TheFaultPlanRefusesThePatternItNames) {
  AcDbObjectId id;
  AcDbHatch* h = residentHatch(id);
  db->faultPlan().arm(AcDbFaultPlan::kHatchPattern, "ANSI31", Acad::ePatternNotFound);
  // Armed by the catalogue's spelling, asked in lower case.
  EXPECT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ansi31"), Acad::ePatternNotFound);
  EXPECT_EQ(h->patternType(), AcDbHatch::kUserDefined);
  EXPECT_STREQ(h->patternName(), "_USER");
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kHatchPattern), 1);
  // The plan stays armed, but only for the name it was given; other patterns pass.
  EXPECT_EQ(h->setPattern(AcDbHatch::kPreDefined, "NET"), Acad::eOk);
  h->close();
  // A hatch not yet in a database answers to the working database's plan.
  AcDbHatch loose;
  EXPECT_EQ(loose.setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::ePatternNotFound);
  // The count reaches 2 because the first refusal did not use up the armed entry.
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kHatchPattern), 2);
}

TEST_F(DbHatchPattern, BadScalesAndAnglesAreRefusedAndSoIsAnyWhenArmed) {
  AcDbObjectId id;
  AcDbHatch* h = residentHatch(id);
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "ANSI31"), Acad::eOk);
  ASSERT_EQ(h->setPatternScale(3.0), Acad::eOk);
  ASSERT_EQ(h->setPatternAngle(0.5), Acad::eOk);
  const Def before = defAt(*h, 0);
  // A scale must be finite and above zero. An angle need only be finite, and a spacing must be
  // above zero.
  for (double bad : {0.0, -2.0, kNaN, kInf}) EXPECT_EQ(h->setPatternScale(bad), Acad::eInvalidInput) << bad;
  for (double bad : {kNaN, kInf, -kInf}) EXPECT_EQ(h->setPatternAngle(bad), Acad::eInvalidInput) << bad;
  for (double bad : {0.0, -1.0, kNaN}) EXPECT_EQ(h->setPatternSpace(bad), Acad::eInvalidInput) << bad;
  // The null id stands for any object. No status is given for the angle, so the default eRefused
  // comes back, while the scale returns the status named.
  db->faultPlan().arm(AcDbFaultPlan::kHatchAngle, AcDbObjectId::kNull);
  db->faultPlan().arm(AcDbFaultPlan::kHatchScale, AcDbObjectId::kNull, Acad::eOutOfRange);
  // These values are valid in themselves, so the refusal can only come from the plan.
  EXPECT_EQ(h->setPatternAngle(1.0), Acad::eRefused);
  EXPECT_EQ(h->setPatternScale(1.0), Acad::eOutOfRange);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kHatchAngle), 1);
  EXPECT_EQ(db->faultPlan().fired(AcDbFaultPlan::kHatchScale), 1);
  EXPECT_DOUBLE_EQ(h->patternScale(), 3.0);
  EXPECT_DOUBLE_EQ(h->patternAngle(), 0.5);
  const Def after = defAt(*h, 0);
  // Compared exactly, without a tolerance: a refused call must not even recompute the lines to
  // slightly different numbers.
  EXPECT_EQ(after.angle, before.angle);
  EXPECT_EQ(after.offsetX, before.offsetX);
  EXPECT_EQ(after.offsetY, before.offsetY);
  h->close();
}

// Data given with the pattern is kept under its name without a catalogue lookup, so a drawing's
// unknown patterns survive. The line's angle is in radians here, unlike in the catalogue.
TEST_F(DbHatchPattern, FileDataKeepsPatternsTheCatalogueDoesNotKnow) {
  AcDbHatch h;
  TzHatchPatternLine line;
  line.angle = kPi / 4;
  line.offsetX = -1;
  line.offsetY = 1;
  line.dashes = {2.0, -1.0};
  ASSERT_EQ(h.setPatternData(AcDbHatch::kPreDefined, "AR-SAND", 0.0, 1.0, 1.0, false, false, {line}), Acad::eOk);
  EXPECT_STREQ(h.patternName(), "AR-SAND");
  ASSERT_EQ(h.numPatternDefinitions(), 1);
  EXPECT_EQ(defAt(h, 0).dashes, line.dashes);
  // Rotating it turns the lines it came with.
  ASSERT_EQ(h.setPatternAngle(kPi / 4), Acad::eOk);
  EXPECT_NEAR(defAt(h, 0).angle, kPi / 2, 1e-12);
  // The offset (-1, 1) has length √2; turned by 45 degrees it points along negative x, giving
  // (-√2, 0).
  EXPECT_NEAR(defAt(h, 0).offsetX, -std::sqrt(2.0), 1e-12);
  line.offsetY = kNaN;
  EXPECT_EQ(h.setPatternData(AcDbHatch::kPreDefined, "X", 0.0, 1.0, 1.0, false, false, {line}),
            Acad::eInvalidInput);
  EXPECT_EQ(h.setPatternData(AcDbHatch::kPreDefined, "X", 0.0, 0.0, 1.0, false, false, {}), Acad::eInvalidInput);
  // Both refused calls carried the name "X", so the old name shows that nothing was stored before
  // the check.
  EXPECT_STREQ(h.patternName(), "AR-SAND");
}

}  // namespace
