// The legend's layout values and its block operations: the parameters read from the
// template, the label point, the final scaling and the boundary points.
#include <gtest/gtest.h>

#include "legend/acad_cutline_param.h"
#include "legend/legend_geometry.h"
#include "legend/legend_placement.h"
#include "platform/db/entity.h"
#include "platform/db/polyline.h"
#include "platform/db/text.h"
#include "template/template_param.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/legend/legend_fixture.h"
#include "platform/mfc/message_box.h"

namespace {

using LegendLayout = DbTest;

// Gives (-1, -1, -1) when the id does not open as a text. The tests expect no such point, so a
// failed open shows up as a failed comparison.
AcGePoint3d textPosition(AcDbObjectId id) {
  AcDbText* t = nullptr;
  AcGePoint3d p(-1, -1, -1);
  if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) return p;
  p = t->position();
  t->close();
  return p;
}

// The six template numbers differ from one another, so two fields swapped in the copying would
// fail here. The layer name is set before the call and must come through it unchanged.
TEST_F(LegendLayout, ParametersComeFromTheTemplateAndThePointGiven) {
  CTemplateParam templ;
  templ.m_hasLegendStartPoint = 1;
  templ.m_hasLegendParams = 0;
  templ.m_legendStartPoint.set(99, 99, 99);
  templ.m_legendParam1 = 8;
  templ.m_legendParam2 = 4;
  templ.m_legendParam3 = 2;
  templ.m_legendParam4 = 10;
  templ.m_legendParam5 = 1.5;
  templ.m_legendParam6 = 5;
  CAcadCutlineParam p;
  p.m_layerName = "图例";
  p.GetInfoFromTemplateParam(templ, AcGePoint3d(305, 180, 0));
  EXPECT_EQ(p.m_hasLegendStartPoint, 1);
  EXPECT_EQ(p.m_hasLegendParams, 0);
  EXPECT_EQ(p.m_insertPoint, AcGePoint3d(305, 180, 0));  // not the template's start point
  EXPECT_EQ(p.m_boxWidth, 8);
  EXPECT_EQ(p.m_boxHeight, 4);
  EXPECT_EQ(p.m_rowGap, 2);
  EXPECT_EQ(p.m_rowsPerColumn, 10);
  EXPECT_EQ(p.m_textGap, 1.5);
  EXPECT_EQ(p.m_columnGap, 5);
  EXPECT_EQ(p.m_layerName, "图例");
  const CAcadCutlineParam copy(p);
  EXPECT_EQ(copy.m_columnGap, 5);
  EXPECT_EQ(copy.m_layerName, "图例");
}

// The label's x is the box's x plus the box width plus the gap, its y is the box's y less the box
// height, and its z is 0 whatever the box has. The first call gives 10 + 6 + 1 = 17 and 20 - 2 =
// 18, the second 0 + 10 + 1 = 11 and 0 - 4 = -4.
TEST_F(LegendLayout, LabelPointSitsOnTheBoxBottomLineAfterTheGap) {
  AcGePoint3d label;
  GetTLTextInsertPTByTLBlockInsertPT(AcGePoint3d(10, 20, 5), 6, 2, 1, label);
  EXPECT_EQ(label, AcGePoint3d(17, 18, 0));
  GetTLTextInsertPTByTLBlockInsertPT(AcGePoint3d(0, 0, 0), 10, 4, 1, label);
  EXPECT_EQ(label, AcGePoint3d(11, -4, 0));
}

TEST_F(LegendLayout, ScalingReachesOnlyTheLegendLayerIgnoringCase) {
  tzt::addLayer(db, "图例Ab");
  tzt::addLayer(db, "other");
  AcDbObjectId block;
  tzt::addLayout(db, "sheet", &block);
  // Both texts start at the same point, so the layer alone decides which of them moves.
  const AcDbObjectId onLegend = tzt::addText(block, "a", AcGePoint3d(110, 100, 0));
  const AcDbObjectId elsewhere = tzt::addText(block, "b", AcGePoint3d(110, 100, 0));
  for (auto [id, layer] : {std::pair{onLegend, "图例Ab"}, std::pair{elsewhere, "other"}}) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setLayer(layer);
    e->close();
  }
  // The distance from the base point doubles: 100 + (110 - 100) * 2 = 120. The name given differs
  // from the layer's in the case of both its letters.
  EXPECT_EQ(transformBySacle(block, "图例aB", 2, AcGePoint3d(100, 100, 0)), 1);
  EXPECT_EQ(textPosition(onLegend), AcGePoint3d(120, 100, 0));
  EXPECT_EQ(textPosition(elsewhere), AcGePoint3d(110, 100, 0));
  // A block that does not open still answers 1.
  EXPECT_EQ(transformBySacle(AcDbObjectId::kNull, "图例", 2, AcGePoint3d(0, 0, 0)), 1);
}

TEST_F(LegendLayout, BoundaryPointsAreAppended) {
  const AcDbObjectId ms = tzt::modelSpace(db);
  const AcDbObjectId pl = tzt::addPolyline(
      ms, {AcGePoint2d(0, 0), AcGePoint2d(10, 0), AcGePoint2d(10, 10), AcGePoint2d(5, 15), AcGePoint2d(0, 10)});
  const AcDbObjectId text = tzt::addText(ms, "not a polyline", AcGePoint3d(0, 0, 0));
  AcArray<AcGePoint2d> pts;
  // The array must still be empty here: the answer follows from the points it holds after the
  // call, so 0 is seen only before the polyline has been read.
  EXPECT_EQ(GetPolylinePointsArray(text, pts), 0);
  EXPECT_EQ(GetPolylinePointsArray(pl, pts), 1);
  ASSERT_EQ(pts.length(), 5);
  EXPECT_EQ(pts[3], AcGePoint2d(5, 15));
  // The array is not emptied first: five points and five again make ten. A caller who wants one
  // boundary passes an empty array.
  EXPECT_EQ(GetPolylinePointsArray(pl, pts), 1);
  EXPECT_EQ(pts.length(), 10);
  // Points held before count, whatever the entity gives.
  EXPECT_EQ(GetPolylinePointsArray(text, pts), 1);
  EXPECT_EQ(pts.length(), 10);
}

using LegendPlacement = LegendTest;

TEST_F(LegendPlacement, ColumnsStartWhereThePreviousColumnEnds) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  StoreCatalogue(201);
  // Box height 2: a label of four double-byte characters measures 8 in the fallback metrics.
  CStringArray labels;
  for (const char* l : {"甲", "四个字儿", "乙", "丙丙", "丁"}) labels.Add(l);
  AcArray<AcGePoint3d> starts;
  // Five labels at three a column need two columns. The second starts at the box width 6, the
  // label width 8 and the gaps 1 and 2 added up, 17.
  ASSERT_EQ(GetInsertPointsArrayByTLNums(3, AcGePoint3d(0, 0, 0), 6, 2, 1, 2, labels, starts), 1);
  ASSERT_EQ(starts.length(), 2);
  EXPECT_EQ(starts[0], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(starts[1], AcGePoint3d(17, 0, 0));
  // One column gives the start point alone, z and all; nothing for no labels.
  AcArray<AcGePoint3d> one;
  ASSERT_EQ(GetInsertPointsArrayByTLNums(5, AcGePoint3d(3, 4, 5), 6, 2, 1, 2, labels, one), 1);
  ASSERT_EQ(one.length(), 1);
  EXPECT_EQ(one[0], AcGePoint3d(3, 4, 5));
  // The array still holds the point from the call above: with no labels it is neither emptied nor
  // added to.
  EXPECT_EQ(GetInsertPointsArrayByTLNums(3, AcGePoint3d(0, 0, 0), 6, 2, 1, 2, CStringArray(), one), 0);
  EXPECT_EQ(one.length(), 1);
}

// Length in bytes picks the label and only then is it measured, so the result need not be the
// widest: "abcd" before "中文" gives 20, though "abcd" alone would measure 24.
TEST_F(LegendPlacement, TheLabelWithTheMostBytesIsMeasured) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  StoreCatalogue(201);
  const struct {
    std::vector<const char*> labels;
    double width;  // at height 10: 6 a single-byte character, 10 a double-byte one
  } cases[] = {
      {{"ab", "abcd", "abc"}, 24},
      {{"abc", "中文"}, 20},   // four bytes outrank three
      {{"中文", "abcd"}, 24},  // as long: the last of them
      {{"abcd", "中文"}, 20},
  };
  for (const auto& c : cases) {
    CStringArray labels;
    for (const char* l : c.labels) labels.Add(l);
    double width = -1;
    EXPECT_EQ(GetMaxExtentsInStringArray(labels, 0, width, 10), 1);
    EXPECT_DOUBLE_EQ(width, c.width) << c.labels[0];
  }
  CStringArray labels;
  labels.Add("Hg");
  double height = -1, untouched = -1;
  EXPECT_EQ(GetMaxExtentsInStringArray(labels, 1, height, 10), 1);
  EXPECT_DOUBLE_EQ(height, 12);  // ascent 10 and descent 2
  // Mode 0 asks for the width and 1 for the height. Mode 2 still answers 1 but leaves the output
  // as it was.
  EXPECT_EQ(GetMaxExtentsInStringArray(labels, 2, untouched, 10), 1);
  EXPECT_EQ(untouched, -1);
  EXPECT_EQ(GetMaxExtentsInStringArray(CStringArray(), 0, untouched, 10), 0);
}

TEST_F(LegendPlacement, MeasuringNeedsASummaryLayerWithATextStyle) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  AddGisLayer(202, 2, "G绿地", "绿地");
  StoreCatalogue(201);
  catalogue.m_layers[0].m_cadLayerInfo.m_textStyle = "";  // the summary layer has no text layer
  catalogue.m_summaryLayerId = 201;
  ASSERT_EQ(WriteGisCatalogue(db, catalogue), Acad::eOk);
  CStringArray labels;
  labels.Add("abc");
  double width = -1;
  tz::MessageSink::clear();
  EXPECT_EQ(GetMaxExtentsInStringArray(labels, 0, width, 10), 0);
  EXPECT_TRUE(tz::MessageSink::messages().empty());
  catalogue.m_summaryLayerId = -1;
  ASSERT_EQ(WriteGisCatalogue(db, catalogue), Acad::eOk);
  // Without a summary layer the call fails with a message; with one that lacks a text style it
  // fails silently. Neither failure writes to width.
  EXPECT_EQ(GetMaxExtentsInStringArray(labels, 0, width, 10), 0);
  EXPECT_EQ(tz::MessageSink::messages(), std::vector<CString>{"请您首先选择汇总专题类型!"});
  EXPECT_EQ(width, -1);
  tz::MessageSink::clear();
}

}  // namespace
