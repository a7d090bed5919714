// The legend of a boundary: the features inside or across it, one per CAD layer, ordered
// by kind and layer name, laid out in columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "legend/acad_cutline_mgr.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/mfc/message_box.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/legend/legend_fixture.h"

namespace {

using ::testing::ElementsAre;

// Works on whole legends: which features are picked for a boundary, how they are reduced to one
// per layer, and where their entries land. Positions are judged by the labels, since an entry
// drawn here has exactly one.
class GeometryCutline : public LegendTest {
 protected:
  // Fill and symbol keep the defaults of CCutlineStyle and the frame is off unless asked for, so
  // an area entry consists of its label alone.
  CCutlineStyle Style(Adesk::Int32 id, int selected = 1, int frame = 0) {
    CCutlineStyle s;
    s.m_layerId = id;
    s.m_selected = selected;
    s.m_drawFrame = frame;
    return s;
  }
  static void Use(CCutlineStyleArray& styles, CCutlineStyle style) { styles.Add(style); }
  // Corners run counterclockwise from the lower left, and the first is not repeated at the end.
  AcArray<AcGePoint2d> Square(double x0, double y0, double x1, double y1) {
    AcArray<AcGePoint2d> pts;
    pts.append(AcGePoint2d(x0, y0));
    pts.append(AcGePoint2d(x1, y0));
    pts.append(AcGePoint2d(x1, y1));
    pts.append(AcGePoint2d(x0, y1));
    return pts;
  }
  std::string LayerOf(AcDbObjectId id) {
    AcDbEntityPointer e(id, AcDb::kForRead);
    return e ? e->layer().str() : "";
  }
  // How many labels stand at each x.
  std::map<double, int> Columns() {
    // Labels of one column share exactly the same x, so a double can serve as the key. The map is
    // sorted, which lists the columns from left to right.
    std::map<double, int> columns;
    for (const SeenEntity& s : SheetContents())
      if (s.kind == "TEXT") ++columns[s.position.x];
    return columns;
  }
  CAcadCutlineMgr mgr;
};

// The array is reduced in place. Of several features on one CAD layer the first in the array
// stays, so b1 wins over b2 and a1 over a2. The result follows the CAD layer names, not the ids,
// which would put B first. The plain rectangle lies on layer A ahead of a1, but without attributes
// it neither stays nor takes that place.
TEST_F(GeometryCutline, OneFeaturePerLayerInByteOrder) {
  AddGisLayer(1, 2, "B", "b");
  AddGisLayer(2, 2, "A", "a");
  AddGisLayer(3, 2, "C", "c");
  StoreCatalogue();
  const AcDbObjectId b1 = AreaFeature(1, 0, 0, 1, 1), a1 = AreaFeature(2, 0, 0, 1, 1);
  const AcDbObjectId b2 = AreaFeature(1, 0, 0, 1, 1), c1 = AreaFeature(3, 0, 0, 1, 1);
  const AcDbObjectId a2 = AreaFeature(2, 0, 0, 1, 1);
  const AcDbObjectId plain = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 1, 1, 0, "A");  // no attributes
  AcArray<AcDbObjectId> ids;
  for (AcDbObjectId id : {plain, b1, a1, b2, c1, a2}) ids.append(id);
  EXPECT_EQ(mgr.RemoveSameCutlineIdArr(ids), 1);
  EXPECT_THAT(std::vector<AcDbObjectId>(ids.begin(), ids.end()), ElementsAre(a1, b1, c1));
}

TEST_F(GeometryCutline, SelectionTakesWhatLiesInsideOrAcrossTheBoundary) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  AddGisLayer(202, 2, "G绿地", "绿地");
  AddGisLayer(203, 1, "S道路", "道路");
  StoreCatalogue();
  const AcDbObjectId inside = AreaFeature(201, 10, 10, 20, 20);
  const AcDbObjectId across = AreaFeature(201, 90, 40, 110, 60);
  AreaFeature(201, 101, 10, 120, 20);  // just outside
  const AcDbObjectId notSelected = AreaFeature(202, 10, 10, 20, 20);
  // Both ends lie outside the boundary and no vertex is inside it, so this road is found only if
  // crossings are tested, not just contained points.
  const AcDbObjectId road = LineFeature(203, AcGePoint2d(-50, 50), AcGePoint2d(150, 50));  // crosses it whole
  LineFeature(203, AcGePoint2d(-50, 150), AcGePoint2d(150, 150));                          // misses it
  CCutlineStyleArray styles;
  Use(styles, Style(201));
  // A style for 202 exists but is not selected, which keeps its feature out although it lies
  // inside the boundary.
  Use(styles, Style(202, 0));
  Use(styles, Style(203));
  AcArray<AcGePoint2d> border = Square(0, 0, 100, 100);
  AcArray<AcDbObjectId> areas, lines, points;
  EXPECT_EQ(mgr.GetGeometryCutlineIdArr(styles, kAreaEntity, border, areas), 1);
  // Compared as a set because the order of the selection is not part of this check.
  std::set<AcDbObjectId> got(areas.begin(), areas.end());
  EXPECT_EQ(got, (std::set<AcDbObjectId>{inside, across}));
  EXPECT_EQ(got.count(notSelected), 0u);
  EXPECT_EQ(mgr.GetGeometryCutlineIdArr(styles, kLineEntity, border, lines), 1);
  EXPECT_THAT(std::vector<AcDbObjectId>(lines.begin(), lines.end()), ElementsAre(road));
  EXPECT_EQ(mgr.GetGeometryCutlineIdArr(styles, kPointEntity, border, points), 0);  // no point layer styled
  // A value outside the three kinds is answered with 0, like a kind for which nothing was found.
  EXPECT_EQ(mgr.GetGeometryCutlineIdArr(styles, static_cast<_enumEntityType>(5), border, points), 0);
}

TEST_F(GeometryCutline, AreasThenLinesThenPointsWhateverTheStylesOrder) {
  SymbolBlock("树", -1, -1, 1, 1);
  AddGisLayer(301, 0, "P树", "行道树").m_cadLayerInfo.m_styleText = "树";
  AddGisLayer(203, 1, "S道路", "道路");
  AddGisLayer(201, 2, "R居住", "居住用地");
  StoreCatalogue();
  PointFeature(301, AcGePoint3d(50, 50, 0), "树");
  LineFeature(203, AcGePoint2d(10, 10), AcGePoint2d(90, 90));
  AreaFeature(201, 10, 10, 20, 20);
  CCutlineStyleArray styles;
  // Points first, then lines, then areas: the reverse of the order the legend must have.
  for (Adesk::Int32 id : {301, 203, 201}) Use(styles, Style(id));
  AcArray<AcGePoint2d> border = Square(0, 0, 100, 100);
  EXPECT_EQ(mgr.DrawGeometryCutline(sheetBlockName, styles, border, Param()), 1);
  EXPECT_THAT(Labels(SheetContents()), ElementsAre("居住用地", "道路", "行道树"));
  // Label of entry k stands on the bottom line of row k: rows of 4 and gap 1.
  std::vector<double> ys;
  for (const SeenEntity& s : SheetContents())
    if (s.kind == "TEXT") ys.push_back(s.position.y);
  // Each row is 4 + 1 = 5 below the one before: -4, -4 - 5 = -9, -9 - 5 = -14. All three kinds
  // share this one column.
  EXPECT_THAT(ys, ElementsAre(-4, -9, -14));
}

TEST_F(GeometryCutline, ColumnsOfRowsPerColumnEntries) {
  const char* names[] = {"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};
  CCutlineStyleArray styles;
  for (int i = 0; i < 10; ++i) {
    AddGisLayer(100 + i, 2, names[i], names[i]);
    Use(styles, Style(100 + i));
  }
  // Layer 100 serves as the summary layer, which lets the label widths be measured when columns
  // are laid out. That is why no message is expected at the end.
  StoreCatalogue(100);
  AcArray<AcDbObjectId> all;
  for (int i = 0; i < 10; ++i) all.append(AreaFeature(100 + i, 0, 0, 1, 1));
  const struct {
    int count, rows;
    std::vector<int> perColumn;
  } cases[] = {
      {10, 4, {4, 4, 2}}, {3, 4, {3}},  // fewer than a column: the single-column path
      {4, 4, {4}},                      // exactly one column, laid out as columns
      {3, 0, {1, 1, 1}},                // rows per column below 1 count as 1
      {3, -2, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    AcArray<AcDbObjectId> ids;
    for (int i = 0; i < c.count; ++i) ids.append(all[i]);
    EXPECT_EQ(mgr.DrawCutlineIdArr(sheetBlockName, ids, styles, Param(10, 4, c.rows)), 1);
    // The counts come out from left to right, so 10 entries in rows of 4 must read 4, 4, 2, with
    // the short column last.
    std::vector<int> perColumn;
    for (const auto& column : Columns()) perColumn.push_back(column.second);
    EXPECT_EQ(perColumn, c.perColumn) << c.count << " entries, " << c.rows << " rows";
    // Empties the sheet for the next case, whose labels would otherwise be counted together with
    // these. The loop runs over a copied list, so erasing does not disturb it.
    for (const SeenEntity& s : SheetContents()) {
      AcDbEntityPointer e(s.id, AcDb::kForWrite);
      e->erase();
    }
  }
  EXPECT_TRUE(tz::MessageSink::messages().empty());
}

// Two rules meet here. A layer takes part as soon as any of its styles is selected, but it is
// drawn with the first style that carries its id, whether that one is selected or not.
TEST_F(GeometryCutline, StylesDecideWhoTakesPartAndHow) {
  AddGisLayer(201, 2, "R居住", "居住用地");
  AddGisLayer(202, 2, "G绿地", "绿地");
  StoreCatalogue();
  AreaFeature(201, 10, 10, 20, 20);
  AreaFeature(202, 10, 10, 20, 20);
  CCutlineStyleArray styles;
  Use(styles, Style(201, 0, 0));  // first for 201: not selected, no frame
  Use(styles, Style(201, 1, 1));  // second: selected, frame
  Use(styles, Style(999, 1, 1));  // a layer the catalogue does not have
  AcArray<AcGePoint2d> border = Square(0, 0, 100, 100);
  EXPECT_EQ(mgr.DrawGeometryCutline(sheetBlockName, styles, border, Param()), 1);
  // 201 takes part (one style selects it) and is drawn with its first style; 202 has none.
  EXPECT_THAT(Kinds(SheetContents()), ElementsAre("TEXT"));
  EXPECT_THAT(Labels(SheetContents()), ElementsAre("居住用地"));

  CCutlineStyle style;
  AcArray<AcDbObjectId> ids;
  ids.append(AreaFeature(202, 0, 0, 1, 1));
  // No style names layer 202, so there is no configuration for this feature. DrawCutlineIdArr
  // passes over such an entry and still returns 1.
  EXPECT_EQ(mgr.GetDrawCutlineConfig(ids[0], styles, style), 0);
  EXPECT_EQ(mgr.DrawCutlineIdArr(sheetBlockName, ids, styles, Param()), 1);  // its row stays empty
  EXPECT_EQ(SheetContents().size(), 1u);

  CAcadCutlineParam noKeywords = Param();
  // With both flags at 0 the call succeeds without drawing. An empty block name or an empty style
  // list, tried below, is a failure and returns 0.
  noKeywords.m_hasLegendStartPoint = noKeywords.m_hasLegendParams = 0;
  EXPECT_EQ(mgr.DrawGeometryCutline(sheetBlockName, styles, border, noKeywords), 1);
  EXPECT_EQ(SheetContents().size(), 1u);  // neither keyword: nothing drawn
  EXPECT_EQ(mgr.DrawGeometryCutline("", styles, border, Param()), 0);
  EXPECT_EQ(mgr.DrawGeometryCutline(sheetBlockName, CCutlineStyleArray(), border, Param()), 0);
}

TEST_F(GeometryCutline, WithoutASummaryLayerColumnsAreNotMeasured) {
  CCutlineStyleArray styles;
  const char* names[] = {"L0", "L1", "L2"};
  for (int i = 0; i < 3; ++i) {
    AddGisLayer(100 + i, 2, names[i], names[i]);
    Use(styles, Style(100 + i));
  }
  StoreCatalogue();  // no summary layer
  AcArray<AcDbObjectId> ids;
  for (int i = 0; i < 3; ++i) ids.append(AreaFeature(100 + i, 0, 0, 1, 1));
  // The message list is shared between tests, so it is emptied before the draw to count only its
  // own messages, and again at the end to leave none for others.
  tz::MessageSink::clear();
  // Three entries in columns of 2 rows make two columns, hence two messages. The failed
  // measurement does not stop the drawing, and the result is still 1.
  EXPECT_EQ(mgr.DrawCutlineIdArr(sheetBlockName, ids, styles, Param(10, 4, 2)), 1);
  // Once per column; each column counts as no wider than its box and gaps.
  EXPECT_EQ(tz::MessageSink::messages(),
            (std::vector<CString>{"请您首先选择汇总专题类型!", "请您首先选择汇总专题类型!"}));
  std::vector<double> xs;
  for (const auto& column : Columns()) xs.push_back(column.first);
  // The first labels stand at 10 + 1 = 11. The second column starts 10 + 1 + 2 = 13 further right,
  // so its label is at 24, with nothing added for the width of the texts.
  EXPECT_THAT(xs, ElementsAre(11, 11 + 10 + 1 + 2));
  tz::MessageSink::clear();
}

}  // namespace
