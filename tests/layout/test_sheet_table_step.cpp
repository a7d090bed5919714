// The sheet's indicator table filled from the features inside or crossing its border.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "records/system_names.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/fixtures/feature_builders.h"
#include "tests/fixtures/gis_fixture.h"
#include "tests/layout/sheet_decoration_fixture.h"

namespace {

// Parcels (201) with a text number first, an area rounded to two places, a floor-area
// ratio and a name; shops (202) are another layer on another CAD layer.
const char* kCatalogue =
    u8R"({"summary_layer": 202, "layers": [
  {"id": 201, "name": "地块", "kind": "area", "cad_layers": ["R地块"],
   "fields": [{"name": "编号", "type": 1}, {"name": "AREA", "type": 3, "decimals": 2, "precision": 2},
              {"name": "FAR", "type": 4, "decimals": 1}, {"name": "名称", "type": 1}]},
  {"id": 202, "name": "商业", "kind": "area", "cad_layers": ["B商业"],
   "fields": [{"name": "编号", "type": 1}]}]})";

class SheetTableStep : public SheetDecorationTest {
 protected:
  void SetUp() override {
    SheetDecorationTest::SetUp();
    tzt::addGisCatalogue(db, kCatalogue);
    tzt::addLayer(db, "R地块");
    tzt::addLayer(db, "B商业");
  }
  AcDbObjectId Parcel(double x, double y, std::vector<std::string> values, const char* layer = "R地块",
                      long gisLayer = 201) {
    const AcDbObjectId id = tzt::addRectangle(tzt::modelSpace(db), x, y, x + 20, y + 20, 0, layer);
    if (gisLayer > 0) tzt::setFeatureValues(id, gisLayer, values);
    return id;
  }
  // A table "地块" from (300, 100) down to (500, 52): rows of 8 (6 a set, the header
  // included), two sets of four 25 wide columns.
  void Table(const char* columns, const char* statistic) {
    Keyword("[TABLE=地块]", 300, 110);
    Keyword("[地块_SP]", 300, 100);
    Keyword("[地块_EP]", 500, 52);
    Keyword("[地块_LIEKUAN=25,25,25,25]", 300, 104);
    Keyword("[地块_HANGGAO=8]", 300, 106);
    if (columns) Keyword(columns, 300, 108);
    if (statistic) Keyword(statistic, 300, 112);
  }
  // The table's texts by cell: "set,row,column" -> text.
  std::map<std::string, std::string> Cells() const {
    std::map<std::string, std::string> cells;
    for (const LayerEntity& e : OnLayer(kSheetTableLayer)) {
      if (e.kind != "TEXT") continue;
      const int set = static_cast<int>(std::floor((e.x - 300) / 100));
      const int col = static_cast<int>(std::floor((e.x - 300 - set * 100) / 25));
      const int row = static_cast<int>(std::floor((100 - e.y) / 8));
      cells[std::to_string(set) + "," + std::to_string(row) + "," + std::to_string(col)] = e.text;
    }
    return cells;
  }
  std::vector<std::string> Column(int set, int col, int rows) const {
    const std::map<std::string, std::string> cells = Cells();
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
      auto it = cells.find(std::to_string(set) + "," + std::to_string(r) + "," + std::to_string(col));
      out.push_back(it == cells.end() ? "" : it->second);
    }
    return out;
  }
};

TEST_F(SheetTableStep, RowsAreTheLayersFeaturesInOrWithinTheBorderInOrder) {
  Table("[LIESHUNXU=编号,area,LENGTH,FAR]",
        "[STATISTIC=合计,{round(SUM(AREA),1)},{COUNT(AREA)},{AVG(FAR)},{SUM(宽度)}]");
  Parcel(10, 10, {"A-2", "100.125", "1.2", "甲"});
  Parcel(40, 10, {"10", "200", "2.5", "乙"});
  Parcel(490, 100, {"9", "50.5", "", "丙"});      // crosses the border
  Parcel(70, 10, {"A-10", "", "0.8", ""});        // no area
  Parcel(600, 10, {"1", "999", "9", "outside"});  // outside the border
  Parcel(100, 10, {"2"}, "B商业", 202);           // another GIS layer
  Parcel(130, 10, {}, "R地块", 0);                // on the CAD layer, no attributes
  Compose("1000");

  // Numbers as numbers before texts, texts by their bytes; values as remarks show them.
  EXPECT_EQ(Column(0, 0, 6), (std::vector<std::string>{"编号", "9", "10", "A-10", "A-2", "合计"}));
  EXPECT_EQ(Column(0, 1, 6), (std::vector<std::string>{"area", "50.50", "200.00", "0.00", "100.13",
                                                       "350.6"}));  // 350.63, what the column shows
  // A column the layer lacks stays empty under its header; the totals are per item (an
  // empty value before a later one is stored as 0, so it counts).
  EXPECT_EQ(Column(0, 2, 6), (std::vector<std::string>{"LENGTH", "", "", "", "", "4"}));
  EXPECT_EQ(Column(0, 3, 6), (std::vector<std::string>{"FAR", "0.0", "2.5", "0.8", "1.2", "1.1"}));
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NE(w[0].find("has no field \"LENGTH\"; its column stays empty"), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("1 totals item(s) from \"{SUM(宽度)}\" on have no column"), std::string::npos) << w[1];

  // Cell lines: 7 horizontal (header, 4 rows, totals) and 5 vertical for the one set used.
  int lines = 0;
  for (const LayerEntity& e : OnLayer(kSheetTableLayer)) lines += e.kind == "LWPOLYLINE";
  EXPECT_EQ(lines, 12);
  // Composing again leaves one table.
  const std::size_t entities = OnLayer(kSheetTableLayer).size();
  Compose("1000");
  EXPECT_EQ(OnLayer(kSheetTableLayer).size(), entities);
}

TEST_F(SheetTableStep, RowsContinueInTheNextSetAndWhatDoesNotFitIsCounted) {
  Table(nullptr, "[STATISTIC=合计,{COUNT(AREA)},{bad(}]");
  for (int i = 0; i < 12; ++i) Parcel(10 + 21 * (i % 6), 10 + 21 * (i / 6), {std::to_string(i + 1), "1"});
  Compose("1000");
  // 5 rows under each header, 10 in all: 9 parcels and the totals; 3 left out. Without
  // "[LIESHUNXU=" the columns are the layer's fields.
  EXPECT_EQ(Column(0, 0, 6), (std::vector<std::string>{"编号", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(1, 0, 6), (std::vector<std::string>{"编号", "6", "7", "8", "9", "合计"}));
  EXPECT_EQ(Column(1, 1, 6), (std::vector<std::string>{"AREA", "1.00", "1.00", "1.00", "1.00", "12"}));
  EXPECT_EQ(Column(1, 2, 6), (std::vector<std::string>{"FAR", "", "", "", "", "#"}));
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NE(w[0].find("3 of its 12 rows do not fit"), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("totals item \"{bad(}\""), std::string::npos) << w[1];
}

TEST_F(SheetTableStep, TablesThatCannotBeFilledAreWarnedAndTheSheetIsDrawn) {
  Keyword("[TABLE=地块]", 300, 110);  // no corners
  Keyword("[TABLE=其他]", 300, 111);  // no layer of that name: the summary layer's features
  Keyword("[其他_SP]", 300, 100);
  Keyword("[其他_EP]", 400, 52);
  Keyword("[其他_LIEKUAN=50,-5,abc]", 300, 104);
  Keyword("[LIESHUNXU=编号,编号,编号]", 300, 105);
  Keyword("[SR=2,10,F,2.5]", 300, 20);
  Parcel(100, 10, {"S1"}, "B商业", 202);
  Compose("1000");
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(w.size(), 3u) << ::testing::PrintToString(w);
  EXPECT_NE(w[0].find("table \"地块\" has no area between its corners"), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("table \"其他\" has no row height"), std::string::npos) << w[1];
  EXPECT_NE(w[2].find("column 2, 3 has no positive width"), std::string::npos) << w[2];
  // Rows of twice the text height between the corners; the summary layer's one feature.
  std::vector<std::string> texts;
  for (const LayerEntity& e : OnLayer(kSheetTableLayer))
    if (e.kind == "TEXT") texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"编号", "S1"}));  // the one column with a width
  EXPECT_FALSE(OnLayer(kScaleRulerLayer).empty());
}

class TableWithoutCatalogue : public SheetDecorationTest {};

TEST_F(TableWithoutCatalogue, TheTableStaysEmptyWithOneWarning) {
  Keyword("[TABLE=地块]", 300, 110);
  Keyword("[地块_SP]", 300, 100);
  Keyword("[地块_EP]", 500, 52);
  Keyword("[地块_LIEKUAN=25]", 300, 104);
  Compose("1000");
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{"the drawing has no GIS catalogue: the sheet's tables stay empty"});
  EXPECT_TRUE(OnLayer(kSheetTableLayer).empty());
}

}  // namespace
