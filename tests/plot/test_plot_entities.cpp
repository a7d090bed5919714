// Entities as they print: fills and holes, texts inside their extents, blocks through
// their transforms, colours, widths, and what cannot be drawn.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "platform/db/attribute.h"
#include "platform/db/block_reference.h"
#include "platform/db/block_table_record.h"
#include "platform/db/hatch.h"
#include "platform/db/line.h"
#include "platform/db/polyline.h"
#include "platform/db/text.h"
#include "platform/db/unknown_object.h"
#include "platform/db/wipeout.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/plot/plot_fixture.h"

namespace {

const double kPi = 3.14159265358979323846;

// Corners run anticlockwise and the first is not repeated, so whoever takes the points has to
// close the loop.
AcGePoint2dArray square(double x0, double y0, double x1, double y1) {
  AcGePoint2dArray pts;
  pts.append(AcGePoint2d(x0, y0));
  pts.append(AcGePoint2d(x1, y0));
  pts.append(AcGePoint2d(x1, y1));
  pts.append(AcGePoint2d(x0, y1));
  return pts;
}

// Colour 256 means by layer. The database takes over the new line on appending, and callers keep
// only its id.
AcDbObjectId addLine(AcDbObjectId block, AcGePoint3d a, AcGePoint3d b, int color = 256) {
  AcDbLine* line = new AcDbLine(a, b);
  line->setColorIndex(static_cast<Adesk::UInt16>(color));
  return tzt::appendTo(block, line);
}

}  // namespace

TEST_F(PlotTest, HatchFillsItsLoopAndLeavesItsHoleEmpty) {
  // A square loop (10, 10) - (50, 50) with a square hole (20, 20) - (40, 40), solid and patterned.
  for (const char* pattern : {"SOLID", "ANSI31"}) {
    SCOPED_TRACE(pattern);
    AcDbObjectId layout;
    // Both rounds share one database, so the pattern name doubles as a distinct sheet name.
    const AcDbObjectId sheet = addSheet(pattern, 60, 60, &layout);
    AcDbHatch* h = new AcDbHatch;
    ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, pattern), Acad::eOk);
    ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal, square(10, 10, 50, 50), AcGeDoubleArray()), Acad::eOk);
    ASSERT_EQ(h->appendLoop(AcDbHatch::kDefault, square(20, 20, 40, 40), AcGeDoubleArray()), Acad::eOk);
    h->setColorIndex(1);
    tzt::appendTo(sheet, h);
    PlotImage img;
    ASSERT_TRUE(plotLayout(layout, img));
    // Both patterns must leave ink in the left arm of the ring. Colours at single points are
    // tested for SOLID only, since a point in the line pattern may fall in a gap.
    EXPECT_GT(img.inkIn(10, 10, 20, 50), 0);
    if (std::string(pattern) == "SOLID") {
      EXPECT_EQ(img.rgbAt(15, 15), 0xFF0000u);
      EXPECT_EQ(img.rgbAt(45, 30), 0xFF0000u);
    }
    // The 0.3 mm inset is 3 pixels at the default 254 dpi, room for line width and soft edges at
    // the boundary.
    EXPECT_EQ(img.inkIn(20.3, 20.3, 39.7, 39.7), 0) << "the hole";
    EXPECT_EQ(img.inkIn(0, 0, 9.7, 60) + img.inkIn(50.3, 0, 60, 60), 0) << "outside the loop";
  }
}

// Ties two independent results together: the extents the text reports and the pixels the plotter
// leaves. A mistake in rotation, width, slant or alignment on one side alone pushes ink out of the
// box.
TEST_F(PlotTest, ChineseTextInksItsExtentsAndNothingOutside) {
  struct Case {
    const char* what;
    double rotation, widthFactor, oblique;
    AcDb::TextHorzMode h;
    AcDb::TextVertMode v;
  };
  const Case cases[] = {
      {"plain", 0, 1, 0, AcDb::kTextLeft, AcDb::kTextBase},
      {"turned, narrow, slanted", kPi / 6, 0.7, 15 * kPi / 180, AcDb::kTextLeft, AcDb::kTextBase},
      {"middle centre", 0, 1.2, 0, AcDb::kTextCenter, AcDb::kTextVertMid},
      {"right top, upside down", kPi, 1, 0, AcDb::kTextRight, AcDb::kTextTop},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId layout;
    const AcDbObjectId sheet = addSheet(("Text" + std::to_string(n++)).c_str(), 120, 60, &layout);
    AcDbText* t = new AcDbText(AcGePoint3d(60, 30, 0), "规划图则 A3", AcDbObjectId::kNull, 6, c.rotation);
    t->setWidthFactor(c.widthFactor);
    t->setOblique(c.oblique);
    t->setHorizontalMode(c.h);
    t->setVerticalMode(c.v);
    // Set to the same point as the position, so both the left-aligned case and the others are
    // anchored at (60, 30).
    t->setAlignmentPoint(AcGePoint3d(60, 30, 0));
    const AcDbObjectId id = tzt::appendTo(sheet, t);
    // A frame far from the text gives the page its paper; the text's extents as measured.
    AcDbText* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    AcDbExtents ext;
    ASSERT_EQ(open->getGeomExtents(ext), Acad::eOk);
    // Closed before plotting, so that the plotter can open the text itself.
    open->close();
    PlotImage img;
    ASSERT_TRUE(plotLayout(layout, img));
    const double x0 = ext.minPoint().x, y0 = ext.minPoint().y, x1 = ext.maxPoint().x, y1 = ext.maxPoint().y;
    const long inside = img.inkIn(x0, y0, x1, y1);
    // 200 pixels are 2 square millimetres at 100 pixels each, enough to rule out a stray dot.
    EXPECT_GT(inside, 200) << "ink in the extents";
    // The box is widened by 0.1 mm, one pixel, to allow for edge pixels.
    EXPECT_EQ(img.inkTotal() - img.inkIn(x0 - 0.1, y0 - 0.1, x1 + 0.1, y1 + 0.1), 0) << "ink outside the extents";
  }
}

TEST_F(PlotTest, BlockLandsWhereItsTransformPutsItAndItsAttributesPrint) {
  // A block with a 2 x 2 filled square at its base point (5, 5).
  const AcDbObjectId blk = tzt::addBlock(db, "Marker");
  AcDbHatch* h = new AcDbHatch;
  ASSERT_EQ(h->setPattern(AcDbHatch::kPreDefined, "SOLID"), Acad::eOk);
  ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal, square(5, 5, 7, 7), AcGeDoubleArray()), Acad::eOk);
  h->setColorIndex(0);  // by block
  tzt::appendTo(blk, h);
  AcDbBlockTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, blk, AcDb::kForWrite), Acad::eOk);
  // The origin is the point that lands on the insertion point. The corner (7, 7) becomes (2, 2)
  // relative to it, (6, 6) after scaling, (-6, 6) after the quarter turn, and (44, 56) on the
  // sheet.
  rec->setOrigin(AcGePoint3d(5, 5, 0));
  rec->close();
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Blocks", 100, 100, &layout);
  // Turned a quarter and scaled 3: the square covers (44, 50) - (50, 56).
  AcDbBlockReference* ref = new AcDbBlockReference(AcGePoint3d(50, 50, 0), blk);
  ref->setRotation(kPi / 2);
  ref->setScaleFactors(AcGeScale3d(3, 3, 3));
  ref->setColorIndex(5);
  AcDbObjectId refId;
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, sheet, AcDb::kForWrite), Acad::eOk);
  // The reference joins the sheet before it receives its attribute, and all three objects are
  // closed before the plot reads them.
  ASSERT_EQ(paper->appendAcDbEntity(refId, ref), Acad::eOk);
  // An attribute's position is in sheet coordinates. The reference's turn and scale do not apply
  // to it, so its ink is looked for near (20, 80).
  AcDbAttribute* attr = new AcDbAttribute(AcGePoint3d(20, 80, 0), "图号", "NO");
  attr->setHeight(5);
  AcDbObjectId attrId;
  ASSERT_EQ(ref->appendAttribute(attrId, attr), Acad::eOk);
  attr->close();
  ref->close();
  paper->close();
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_EQ(img.rgbAt(47, 53), 0x0000FFu) << "the reference's colour, taken by block";
  // 44.3 to 49.7 mm is pixels 443 to 497, 54 each way. An exact count finds even one gap in the
  // fill.
  EXPECT_EQ(img.inkIn(44.3, 50.3, 49.7, 55.7), 54L * 54) << "filled all over (5.4 mm at 10 pixels a millimetre)";
  // The first rectangle lies right of the insertion point and the second below it, where a missing
  // or reversed turn would put the square.
  EXPECT_EQ(img.inkIn(50.3, 44, 56, 56) + img.inkIn(44, 44, 56, 49.7), 0) << "nothing where it was not turned";
  EXPECT_GT(img.inkIn(20, 79, 32, 86), 50) << "the attribute";
}

TEST_F(PlotTest, BlockThatContainsItselfIsDrawnOnceAndReported) {
  const AcDbObjectId blk = tzt::addBlock(db, "Loop");
  addLine(blk, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // The block refers to itself 5 higher. Following that reference would repeat the line at y = 15
  // and then go on without end.
  AcDbBlockReference* inner = new AcDbBlockReference(AcGePoint3d(0, 5, 0), blk);
  tzt::appendTo(blk, inner);
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Loops", 40, 40, &layout);
  tzt::appendTo(sheet, new AcDbBlockReference(AcGePoint3d(10, 10, 0), blk));
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_GT(img.inkIn(10, 9.8, 20, 10.2), 0);
  EXPECT_EQ(img.inkIn(10, 14.8, 20, 15.2), 0) << "the inner reference is not entered again";
  // One entry, by block name, tells the user which definition was cut short.
  ASSERT_EQ(report.selfInserting.size(), 1u);
  EXPECT_EQ(report.selfInserting[0], "Loop");
}

TEST_F(PlotTest, ColoursWidthsAndMonochrome) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Colours", 60, 60, &layout);
  addLine(sheet, AcGePoint3d(5, 10, 0), AcGePoint3d(55, 10, 0), 1);  // red
  addLine(sheet, AcGePoint3d(5, 20, 0), AcGePoint3d(55, 20, 0), 7);  // white on screen, black on paper
  addLine(sheet, AcGePoint3d(5, 30, 0), AcGePoint3d(55, 30, 0), 3);  // green
  // A polyline 4 wide from the start to the end of its only segment.
  tzt::addPolyline(sheet, {AcGePoint2d(5, 45), AcGePoint2d(55, 45)}, false, 4);
  // A wipeout masks the green line where it lies.
  AcDbWipeout* w = new AcDbWipeout;
  // The mask is appended after the green line so that it is drawn over it. It spans x = 20 to 30,
  // so the line is sampled at 25 for the gap and at 10 for its colour.
  ASSERT_EQ(w->setBoundary(square(20, 25, 30, 35)), Acad::eOk);
  tzt::appendTo(sheet, w);
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_EQ(img.rgbAt(30, 10), 0xFF0000u);
  EXPECT_EQ(img.rgbAt(30, 20), 0x000000u);
  EXPECT_EQ(img.rgbAt(10, 30), 0x00FF00u);
  EXPECT_FALSE(img.inkAt(25, 30)) << "under the wipeout";
  // A width of 4 about y = 45 reaches from 43 to 47: 43.2 and 46.8 lie just inside, 47.3 just
  // outside.
  EXPECT_TRUE(img.inkAt(30, 43.2));
  EXPECT_TRUE(img.inkAt(30, 46.8));
  EXPECT_FALSE(img.inkAt(30, 47.3));
  PlotImage mono;
  // The same layout again with only the monochrome switch changed; red and green must both come
  // out black.
  ASSERT_TRUE(plotLayout(layout, mono, 254, true));
  EXPECT_EQ(mono.rgbAt(30, 10), 0x000000u);
  EXPECT_EQ(mono.rgbAt(10, 30), 0x000000u);
}

// Entities without a drawing are skipped and tallied by kind, and the rest of the sheet still
// prints.
TEST_F(PlotTest, KindsThatCannotBeDrawnAreCountedPerKind) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("Unknown", 40, 40, &layout);
  tzt::appendTo(sheet, new AcDbUnknownEntity("MESH"));
  tzt::appendTo(sheet, new AcDbUnknownEntity("MESH"));
  tzt::appendTo(sheet, new AcDbUnknownEntity("LIGHT"));
  addLine(sheet, AcGePoint3d(5, 5, 0), AcGePoint3d(30, 30, 0));
  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img));
  EXPECT_EQ(report.skipped["MESH"], 2);
  EXPECT_EQ(report.skipped["LIGHT"], 1);
  // One warning per kind, not per entity: three entities of two kinds give two.
  EXPECT_EQ(report.warnings().size(), 2u);
  // The midpoint of the ordinary line, proof that the skipped entities did not stop the plot.
  EXPECT_TRUE(img.inkAt(17.5, 17.5));
}
