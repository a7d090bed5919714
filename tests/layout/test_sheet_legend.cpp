// The legend as a step of the sheet composer: drawn from what the border holds, on the
// record's cut-line layer, once however often the sheet is composed.
#include <gtest/gtest.h>

#include "layout/create_cut_line.h"
#include "layout/sheet_composer.h"
#include "layout/sheet_legend.h"
#include "layout/sheet_template.h"
#include "legend/legend_geometry.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/text.h"
#include "records/acad_layout_xrecord_mgr.h"
#include "records/layout_xrecord.h"
#include "services/entity_property.h"
#include "services/gis_catalogue.h"
#include "services/gis_core.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/drawing_builders.h"

namespace {

// Each test starts from a border, a template already read and a request for layout "S". The
// catalogue is left out of the set-up because one test needs a drawing without it.
class SheetLegendTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    border = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 500, 300, 2);
    templateBlock = tzt::addBlock(db, "T");
    tzt::addText(templateBlock, "[MIN]", AcGePoint3d(10, 10, 0));
    tzt::addText(templateBlock, "[MAX]", AcGePoint3d(290, 200, 0));
    tzt::addText(templateBlock, "[TLSP]", AcGePoint3d(300, 190, 0));
    tzt::addText(templateBlock, "[TULICANSHU=8,4,2,10,2,5]", AcGePoint3d(300, 180, 0));
    // The keyword texts have to be in the block before this call, since the tests compose from
    // what is read here and do not read the template again.
    ASSERT_EQ(tzReadSheetTemplate("T", templ), SheetError::kNone);
    request.borderId = border;
    request.borderName = "B1";
    request.layoutName = "S";
  }
  // Writes three area layers to the drawing's catalogue. The ids rise in the order R, G, A while
  // the CAD layer names sort as A, G, R, so a legend in id order would be told apart from one in
  // name order.
  void Catalogue() {
    for (auto [id, layer, caption] : {std::tuple{201, "R居住", "居住用地"}, std::tuple{202, "G绿地", "绿地"},
                                      std::tuple{203, "A商业", "商业用地"}}) {
      tzt::addLayer(db, layer);
      CGHGISLayer l;
      l.m_layerId = id;
      l.m_layerName = caption;
      l.m_geometryType = 2;
      l.m_standLayers.push_back(layer);
      l.m_cadLayerInfo.m_caption = caption;
      cat.m_layers.push_back(l);
    }
    cat.m_summaryLayerId = 201;
    ASSERT_EQ(WriteGisCatalogue(db, cat), Acad::eOk);
  }
  // Draws a 20 x 20 square on the CAD layer of the given catalogue layer and attaches that layer's
  // properties to it. Catalogue() must have run first, because the result of getLayer is used
  // without a check.
  AcDbObjectId Parcel(Adesk::Int32 layerId, double x0, double y0) {
    const CGHGISLayer* layer = getLayer(layerId);
    const AcDbObjectId id =
        tzt::addRectangle(tzt::modelSpace(db), x0, y0, x0 + 20, y0 + 20, 0, layer->m_standLayers.front());
    CFigureInfo info;
    info.SetLayer(layer);
    EXPECT_NE(WriteEntityProperty(id, info, 1), 0);
    return id;
  }
  // The labels on the layer in the block, and how many groups the drawing has.
  std::vector<std::string> Labels(const char* layer) {
    std::vector<std::string> out;
    AcDbBlockTableRecordPointer block(result.layoutBlockId, AcDb::kForRead);
    for (const AcDbObjectId& id : block->entityIds()) {
      // Entities that do not open as text, such as outlines and viewports, leave the pointer empty
      // and are passed over. The labels therefore come out in block order, which the tests
      // compare.
      AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
      if (t && t->layer() == layer) out.push_back(t->textString().str());
    }
    return out;
  }
  AcDbObjectId border, templateBlock;
  CGISCatalogue cat;
  SheetTemplate templ;
  SheetRequest request;
  // Filled by each compose and read by Labels() for the block to search. Tests that compose again
  // assign a fresh one first, so that no count or warning of the earlier run is mistaken for a new
  // one.
  SheetResult result;
};

TEST_F(SheetLegendTest, ComposedTwiceTheLegendIsThereOnce) {
  Catalogue();
  Parcel(202, 100, 100);
  Parcel(201, 50, 50);
  Parcel(203, 600, 100);  // outside the border
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_EQ(result.legendEntries, 2);
  EXPECT_EQ(Labels(kDefaultLegendLayer), (std::vector<std::string>{"绿地", "居住用地"}));  // G before R
  // The layout name is the key for reading the record back. The request names no legend layer, so
  // the default one must have been stored.
  CLayoutXrecord record;
  record.m_layoutName = "S";
  ASSERT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(record), 1);
  EXPECT_EQ(record.m_cutlineLayer, kDefaultLegendLayer);

  // This parcel starts at x = 300, inside the 500 wide border, unlike the one at 600. Its layer
  // begins with A, so its label comes first although it was drawn last.
  Parcel(203, 300, 100);
  result = SheetResult();
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(result.legendEntries, 3);
  EXPECT_EQ(Labels(kDefaultLegendLayer), (std::vector<std::string>{"商业用地", "绿地", "居住用地"}));
}

TEST_F(SheetLegendTest, OptionsAndWhatTheDrawingLacks) {
  SheetWarnings warnings;
  tzSheetLegendWarnings(request, templ, warnings);  // no catalogue yet
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, SheetWarning::kNoCatalogue);
  // A missing catalogue does not stop the sheet: composing succeeds, and -1 entries says that no
  // legend was drawn.
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_EQ(result.legendEntries, -1);

  Catalogue();
  Parcel(201, 50, 50);
  Parcel(202, 100, 100);
  // Both parcels lie in the border, but the list narrows the legend to 202. The id 999 is not in
  // the catalogue, so it is reported by number and otherwise ignored.
  request.legendLayers = {202, 999};
  warnings.clear();
  tzSheetLegendWarnings(request, templ, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, SheetWarning::kNoLegendLayer);
  EXPECT_EQ(warnings[0].subject, "999");
  result = SheetResult();
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_EQ(Labels(kDefaultLegendLayer), std::vector<std::string>{"绿地"});

  request.legend = false;
  result = SheetResult();
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_EQ(result.legendEntries, -1);
  // The sheet is composed into the same layout as before, so this also shows that the earlier
  // legend was removed and not just left undrawn.
  EXPECT_TRUE(Labels(kDefaultLegendLayer).empty());
}

TEST_F(SheetLegendTest, ABorderThatIsNoPolylineGivesNoLegend) {
  Catalogue();
  Parcel(201, 50, 50);
  // A circle has extents but no polyline points to serve as the legend's boundary. The sheet is
  // still composed, with a warning in place of the legend.
  request.borderId = tzt::addCircle(tzt::modelSpace(db), AcGePoint3d(100, 100, 0), 90);
  // With a fixed scale the sheet does not depend on fitting the circle's extents into the map
  // window.
  request.autoScale = false;
  request.scale = "1000";
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0].kind, SheetWarning::kLegendBorderNoPolygon);
  EXPECT_EQ(result.legendEntries, -1);
}

// Calls CreateCutLine directly, without the composer and its clearing of the sheet, so replacing
// the old legend is left to the function itself.
TEST_F(SheetLegendTest, ALegendDrawnAgainReplacesTheOneBeforeWithItsGroups) {
  tzt::addRectangle(tzt::addBlock(db, "ARROW"), -2, -1, 2, 1);
  tzt::addLayer(db, "S道路");
  CGHGISLayer road;
  road.m_layerId = 203;
  road.m_layerName = "道路";
  road.m_geometryType = 1;
  road.m_standLayers.push_back("S道路");
  road.m_cadLayerInfo.m_caption = "道路";
  road.m_cadLayerInfo.m_colorIndex = 1;
  road.m_hasLabelSymbol = true;
  road.m_labelSymbol.m_blockName = "ARROW";
  // This catalogue is built by hand instead of by Catalogue(), so id 203 is a line layer with a
  // label symbol here, not the commercial area of the other tests.
  cat.m_layers.push_back(road);
  ASSERT_EQ(WriteGisCatalogue(db, cat), Acad::eOk);
  const AcDbObjectId line =
      tzt::addPolyline(tzt::modelSpace(db), {AcGePoint2d(0, 50), AcGePoint2d(100, 50)}, false, 0, "S道路");
  CFigureInfo info;
  info.SetLayer(getLayer(203));
  ASSERT_NE(WriteEntityProperty(line, info, 1), 0);
  CLayoutXrecord record;
  // The helper writes the new layout's block id straight into the record, which tells
  // CreateCutLine where to draw.
  tzt::addLayout(db, "L", &record.m_layoutBlockId);
  record.m_cutlineLayer = "图例";
  CCutlineStyleArray styles;
  CCutlineStyle style;
  style.m_layerId = 203;
  style.m_selected = 1;
  styles.Add(style);
  AcArray<AcGePoint2d> boundary;
  GetPolylinePointsArray(border, boundary);
  // Opens the block anew on every call, so the count reflects what the latest pass left there.
  auto onLegend = [&] {
    int n = 0;
    AcDbBlockTableRecordPointer block(record.m_layoutBlockId, AcDb::kForRead);
    for (const AcDbObjectId& id : block->entityIds()) {
      AcDbEntityPointer e(id, AcDb::kForRead);
      if (e && e->layer() == "图例") ++n;
    }
    return n;
  };
  auto groups = [&] {
    AcDbDictionary* raw = nullptr;
    EXPECT_EQ(db->getGroupDictionary(raw, AcDb::kForRead), Acad::eOk);
    AcDbObjectPointer<AcDbDictionary> dict;
    // The group dictionary arrives already open. Handing it to the smart pointer closes it when
    // the lambda returns, so it is not still open when the next pass changes the groups.
    dict.acquire(raw);
    return dict->numEntries();
  };
  // One pass cannot show replacement. If the second only added to the first, it would count 8
  // entities and 2 groups instead of 4 and 1.
  for (int pass = 0; pass < 2; ++pass) {
    CreateCutLine(record, *templ.param, AcGePoint3d(300, 190, 0), CFontConfig(), styles, boundary, 1.0);
    EXPECT_EQ(onLegend(), 4) << "sample line, wipeout, symbol, label; pass " << pass;
    EXPECT_EQ(groups(), 1u) << "pass " << pass;
  }
}

}  // namespace
