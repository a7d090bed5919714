// A sheet's legend as a person sees it on the plotted page: the filled sample box in the
// layer's colour, the caption beside it, and the sample line masked under its label symbol.
#include <gtest/gtest.h>

#include "layout/create_cut_line.h"
#include "platform/db/block_reference.h"
#include "platform/db/object_pointer.h"
#include "platform/db/polyline.h"
#include "records/layout_xrecord.h"
#include "services/entity_property.h"
#include "services/gis_catalogue.h"
#include "services/gis_core.h"
#include "template/template_param.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/plot/plot_fixture.h"

namespace {

class PlotLegend : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    // The road's label symbol: a small box of 4 x 2 about its base point.
    tzt::addRectangle(tzt::addBlock(db, "ARROW"), -2, -1, 2, 1);
    CGISCatalogue cat;
    for (auto [id, kind, layer, caption, colour] :
         {std::tuple{201, 2, "R居住", "居住用地", 1}, std::tuple{203, 1, "S道路", "道路", 5}}) {
      tzt::addLayer(db, layer);
      CGHGISLayer l;
      l.m_layerId = id;
      l.m_layerName = caption;
      l.m_geometryType = kind;
      l.m_standLayers.push_back(layer);
      l.m_cadLayerInfo.m_caption = caption;
      l.m_cadLayerInfo.m_colorIndex = colour;
      l.m_cadLayerInfo.m_textStyle = "Standard";
      if (kind == 1) {
        l.m_hasLabelSymbol = true;
        l.m_labelSymbol.m_blockName = "ARROW";
        l.m_labelSymbol.m_scaleX = l.m_labelSymbol.m_scaleY = l.m_labelSymbol.m_scaleZ = 2;
      }
      cat.m_layers.push_back(l);
    }
    cat.m_summaryLayerId = 201;
    ASSERT_EQ(WriteGisCatalogue(db, cat), Acad::eOk);
    Feature(tzt::addRectangle(tzt::modelSpace(db), 10, 10, 20, 20, 0, "R居住"), 201);
    Feature(tzt::addPolyline(tzt::modelSpace(db), {AcGePoint2d(0, 50), AcGePoint2d(100, 50)}, false, 0, "S道路"),
            203);
  }
  void Feature(AcDbObjectId id, Adesk::Int32 layerId) {
    CFigureInfo info;
    info.SetLayer(getLayer(layerId));
    EXPECT_NE(WriteEntityProperty(id, info, 1), 0);
  }
};

TEST_F(PlotLegend, FilledBoxCaptionAndTheLineMaskedUnderItsSymbol) {
  AcDbObjectId layout;
  const AcDbObjectId sheet = addSheet("legend", 100, 60, &layout);
  CLayoutXrecord record;
  record.m_layoutBlockId = sheet;
  record.m_cutlineLayer = "图例";
  CTemplateParam templ;
  templ.m_hasLegendStartPoint = templ.m_hasLegendParams = 1;
  templ.m_legendParam1 = 20;  // boxes of 20 x 8, rows 4 apart, labels 2 after the box
  templ.m_legendParam2 = 8;
  templ.m_legendParam3 = 4;
  templ.m_legendParam4 = 10;
  templ.m_legendParam5 = 2;
  CCutlineStyleArray styles;
  for (Adesk::Int32 id : {201, 203}) {
    CCutlineStyle s;
    s.m_layerId = id;
    s.m_selected = 1;
    s.m_drawFrame = 1;
    s.m_fillMode = id == 201 ? 1 : 0;
    styles.Add(s);
  }
  AcArray<AcGePoint2d> border;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
    border.append(AcGePoint2d(x, y));
  CreateCutLine(record, templ, AcGePoint3d(10, 50, 0), CFontConfig(), styles, border, 1.0);

  PlotImage img;
  ASSERT_TRUE(plotLayout(layout, img, 254));  // 10 pixels a millimetre
  // The area entry: its box (10, 42) - (30, 50) filled red, its caption after it.
  EXPECT_EQ(img.rgbAt(20, 46), 0xFF0000u);
  EXPECT_EQ(img.rgbAt(12, 44), 0xFF0000u);
  EXPECT_GT(img.inkIn(32, 42, 48, 50), 0) << "the caption";
  EXPECT_EQ(img.inkIn(31, 30, 31.8, 50), 0) << "the text gap";
  // The line entry, one row down: box (10, 30) - (30, 38), its sample line at y = 34 in
  // blue, broken under the symbol (a 4 x 2 box at half of scale 2, about (20, 34)).
  EXPECT_EQ(img.rgbAt(13, 34), 0x0000FFu);
  EXPECT_EQ(img.rgbAt(27, 34), 0x0000FFu);
  EXPECT_EQ(img.rgbAt(20, 34), 0xFFFFFFu) << "the wipeout masks the line inside the symbol";
  EXPECT_GT(img.inkIn(17.8, 33, 18.2, 35), 0) << "the symbol's own outline";
  EXPECT_GT(img.inkIn(32, 30, 40, 38), 0) << "the caption";
}

}  // namespace
