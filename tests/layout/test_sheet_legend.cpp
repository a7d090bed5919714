// The legend as a step of the sheet composer: drawn from what the border holds, on the
// record's cut-line layer, once however often the sheet is composed.
#include <gtest/gtest.h>

#include "layout/sheet_composer.h"
#include "layout/sheet_legend.h"
#include "layout/sheet_template.h"
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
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
    ASSERT_EQ(tzReadSheetTemplate("T", templ), SheetError::kNone);
    request.borderId = border;
    request.borderName = "B1";
    request.layoutName = "S";
  }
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
      AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
      if (t && t->layer() == layer) out.push_back(t->textString().str());
    }
    return out;
  }
  AcDbObjectId border, templateBlock;
  CGISCatalogue cat;
  SheetTemplate templ;
  SheetRequest request;
  SheetResult result;
};

TEST_F(SheetLegendTest, ComposedTwiceTheLegendIsThereOnce) {
  Catalogue();
  Parcel(202, 100, 100);
  Parcel(201, 50, 50);
  Parcel(203, 600, 100);   // outside the border
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_EQ(result.legendEntries, 2);
  EXPECT_EQ(Labels(kDefaultLegendLayer), (std::vector<std::string>{"绿地", "居住用地"}));   // G before R
  CLayoutXrecord record;
  record.m_layoutName = "S";
  ASSERT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(record), 1);
  EXPECT_EQ(record.m_cutlineLayer, kDefaultLegendLayer);

  Parcel(203, 300, 100);
  result = SheetResult();
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_TRUE(result.replaced);
  EXPECT_EQ(result.legendEntries, 3);
  EXPECT_EQ(Labels(kDefaultLegendLayer), (std::vector<std::string>{"商业用地", "绿地", "居住用地"}));
}

TEST_F(SheetLegendTest, OptionsAndWhatTheDrawingLacks) {
  SheetWarnings warnings;
  tzSheetLegendWarnings(request, templ, warnings);   // no catalogue yet
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, SheetWarning::kNoCatalogue);
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  EXPECT_EQ(result.legendEntries, -1);

  Catalogue();
  Parcel(201, 50, 50);
  Parcel(202, 100, 100);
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
  EXPECT_TRUE(Labels(kDefaultLegendLayer).empty());
}

TEST_F(SheetLegendTest, ABorderThatIsNoPolylineGivesNoLegend) {
  Catalogue();
  Parcel(201, 50, 50);
  request.borderId = tzt::addCircle(tzt::modelSpace(db), AcGePoint3d(100, 100, 0), 90);
  request.autoScale = false;
  request.scale = "1000";
  ASSERT_EQ(tzComposeSheet(request, templ, result), SheetError::kNone);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0].kind, SheetWarning::kLegendBorderNoPolygon);
  EXPECT_EQ(result.legendEntries, -1);
}

}  // namespace
