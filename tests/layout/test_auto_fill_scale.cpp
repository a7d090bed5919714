/*
 * Checks the scale denominator that GetAutoFillViewScale proposes for showing a border in the
 * template's map window, and the paper names that ToNormalPaperName finds for a device. In the
 * scale tests the window stays 400 x 300 while the border changes, so the expected numbers follow
 * from the border's size alone. Both functions return 1 on success; on 0 the caller's text has to
 * be as it was.
 */
#include <gtest/gtest.h>

#include "layout/auto_fill_scale.h"
#include "layout/paper_name.h"
#include "platform/db/database.h"
#include "services/print_device_mgr.h"
#include "template/template_param.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_fixture.h"

namespace {

// A map window of 400 x 300 paper units.
class AutoFillScale : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    templ.m_minPoint = AcGePoint3d(10, 10, 0);
    templ.m_maxPoint = AcGePoint3d(410, 310, 0);
  }
  CTemplateParam templ;
};

TEST_F(AutoFillScale, RoundsUpToTheNextHundredAboveTheFit) {
  const struct {
    const char* what;
    double w, h, width;
    const char* scale;
  } cases[] = {
      // sx = 1250, sy = 1000: R(1250.5, 2) * 0.01 + 0.5 = 13.005, R(13.005, 0) = 13.
      {"500 x 300 without width", 500, 300, 0, "1300"},
      {"the same drawn with width 2: 502 x 302", 500, 300, 2, "1300"},
      {"exact fit 1200", 480, 300, 0, "1300"},
      {"just below a hundred", 519.6, 300, 0, "1300"},
      {"taller than wide, an exact fit of 2000", 100, 600, 0, "2100"},
  };
  for (const auto& c : cases) {
    const AcDbObjectId border =
        tzt::addRectangle(tzt::modelSpace(db), 1000, 2000, 1000 + c.w, 2000 + c.h, c.width);
    // Count and extents are taken after the border is drawn, so a difference later can come only
    // from the call.
    const std::size_t before = liveEntities(tzt::modelSpace(db)).size();
    const AcGePoint3d extMin = db->extmin(), extMax = db->extmax();
    CString text = "old";
    EXPECT_EQ(GetAutoFillViewScale(text, border, templ), 1) << c.what;
    EXPECT_EQ(text, c.scale) << c.what;
    // The temporary outline is gone, and the drawing's extents are what they were.
    EXPECT_EQ(liveEntities(tzt::modelSpace(db)).size(), before) << c.what;
    EXPECT_EQ(db->extmin(), extMin) << c.what;
    EXPECT_EQ(db->extmax(), extMax) << c.what;
  }
}

TEST_F(AutoFillScale, AnyEntityServesByItsExtents) {
  // A circle of radius 300: 600 x 600, sy = 2000 decides.
  const AcDbObjectId circle = tzt::addCircle(tzt::modelSpace(db), AcGePoint3d(0, 0, 0), 300);
  CString text;
  EXPECT_EQ(GetAutoFillViewScale(text, circle, templ), 1);
  EXPECT_EQ(text, "2100");
}

TEST_F(AutoFillScale, NoWindowOrNoExtentsLeavesTheTextAlone) {
  const AcDbObjectId border = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 500, 300);
  CString text = "old";
  // First a window of no width (10 to 10), then one of negative width (10 to 5); neither can be
  // divided by.
  CTemplateParam flat;
  flat.m_minPoint = AcGePoint3d(10, 10, 0);
  flat.m_maxPoint = AcGePoint3d(10, 310, 0);
  EXPECT_EQ(GetAutoFillViewScale(text, border, flat), 0);
  flat.m_maxPoint = AcGePoint3d(5, 310, 0);
  EXPECT_EQ(GetAutoFillViewScale(text, border, flat), 0);
  // A polyline without vertices has no extents to measure.
  const AcDbObjectId empty = tzt::addPolyline(tzt::modelSpace(db), {}, true, 2);
  EXPECT_EQ(GetAutoFillViewScale(text, empty, templ), 0);
  EXPECT_EQ(GetAutoFillViewScale(text, AcDbObjectId::kNull, templ), 0);
  EXPECT_EQ(text, "old");
}

// A border no plot can show (coordinates near 1e308 make the scale inf; a huge one goes
// past 1:10,000,000) has no scale, rather than "inf" or a number no viewport takes.
TEST_F(AutoFillScale, ABorderBeyondEveryPlotScaleHasNone) {
  CString text = "old";
  // The width would be 2e308, more than a double holds (about 1.8e308), so it becomes infinite.
  const AcDbObjectId huge = tzt::addRectangle(tzt::modelSpace(db), -1e308, -1e308, 1e308, 1e308);
  EXPECT_EQ(GetAutoFillViewScale(text, huge, templ), 0);
  const AcDbObjectId large = tzt::addRectangle(tzt::modelSpace(db), 0, 0, 1e7, 1e7);  // 1:33,333,400
  EXPECT_EQ(GetAutoFillViewScale(text, large, templ), 0);
  EXPECT_EQ(text, "old");
}

TEST(PaperName, LocalNameBecomesTheDevicesNormalName) {
  // Fixes the list of devices and papers, so the names do not depend on the printers of the
  // machine.
  CAcadPrintDeviceMgr::UseBuiltInCatalogue();
  // Lower case on purpose: the local name is found whatever its case.
  CString paper = "a3";
  EXPECT_EQ(ToNormalPaperName("tzprint-pdf", paper), 1);
  EXPECT_EQ(paper, "ISO_A3_(420.00_x_297.00_MM)");
  paper = "Letter";
  EXPECT_EQ(ToNormalPaperName("tzprint-pdf", paper), 0);
  EXPECT_EQ(paper, "Letter");
  paper = "A3";
  EXPECT_EQ(ToNormalPaperName("no such device", paper), 0);
  EXPECT_EQ(paper, "A3");
}

}  // namespace
