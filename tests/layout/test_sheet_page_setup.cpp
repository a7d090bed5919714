// The page setup of a composed sheet: the catalogue's paper nearest to the template's
// frame, turned as the frame stands, the layout at 1:1.
#include <gtest/gtest.h>
#include "layout/sheet_composer.h"
#include "layout/sheet_page_setup.h"
#include "layout/sheet_template.h"
#include "platform/db/layout.h"
#include "platform/db/object_pointer.h"
#include "tests/fixtures/drawing_builders.h"
#include "tests/layout/sheet_decoration_fixture.h"

namespace {

TEST(SheetPaper, TheNearestPaperOfTheCatalogueEitherWayUp) {
  const struct {
    double w, h;
    const char* local;
    bool turned;
  } cases[] = {
      {420, 297, "A3", false},  {297, 420, "A3", true},      {430, 300, "A3", false},  // near enough
      {297, 210, "A4", false},  {1189, 841, "A0", false},    {891, 420, "A3x3", false},
      {420, 891, "A3x3", true}, {5000, 3000, "A0x3", false},  // the largest there is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.local);
    SheetPaper paper;
    ASSERT_TRUE(tzNearestPaper("tzprint-pdf", c.w, c.h, paper));
    EXPECT_EQ(paper.localName, c.local);
    EXPECT_EQ(paper.quarterTurn, c.turned);
    EXPECT_GE(paper.width, paper.height);  // the built-in papers lie landscape
  }
  SheetPaper none;
  EXPECT_FALSE(tzNearestPaper("no such device", 420, 297, none));
}

class SheetPageSetupTest : public SheetDecorationTest {
 protected:
  // The template's frame, w x h from the origin, then the template read.
  void Frame(double w, double h) {
    tzt::addRectangle(templateBlock, 0, 0, w, h);
    templ.reset(new SheetTemplate);
    ASSERT_EQ(tzReadSheetTemplate("T", *templ), SheetError::kNone);
  }
  void expectPaper(const char* media, double w, double h, bool turned) {
    AcDbObjectPointer<AcDbLayout> layout(result.layoutId, AcDb::kForRead);
    ASSERT_EQ(layout.openStatus(), Acad::eOk);
    EXPECT_EQ(layout->paperName(), media);
    EXPECT_EQ(layout->plotCfgName(), "tzprint-pdf");
    double pw = 0, ph = 0;
    ASSERT_TRUE(layout->getPlotPaperSize(pw, ph));
    EXPECT_EQ(pw, w);
    EXPECT_EQ(ph, h);
    EXPECT_EQ(layout->plotQuarterTurn(), turned);
  }
};

TEST_F(SheetPageSetupTest, AnA3FrameGetsA3Landscape) {
  Frame(420, 297);
  ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
  EXPECT_EQ(result.paper, "ISO_A3_(420.00_x_297.00_MM)");
  EXPECT_EQ(result.paperLocalName, "A3");
  expectPaper("ISO_A3_(420.00_x_297.00_MM)", 420, 297, false);
}

TEST_F(SheetPageSetupTest, APortraitFrameLiesTurnedOnItsPaper) {
  Frame(297, 420);
  ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
  expectPaper("ISO_A3_(420.00_x_297.00_MM)", 420, 297, true);
  EXPECT_TRUE(result.paperTurned);
}

// A device that lists no paper leaves the page setup as it was, with a word.
TEST_F(SheetPageSetupTest, ADeviceWithoutPapersIsWarned) {
  Frame(420, 297);
  request.plotDevice = "plotter-x";
  ASSERT_EQ(tzComposeSheet(request, *templ, result), SheetError::kNone);
  ASSERT_EQ(result.warnings.size(), 1u);
  EXPECT_EQ(result.warnings[0].kind, SheetWarning::kNoPaper);
  AcDbObjectPointer<AcDbLayout> layout(result.layoutId, AcDb::kForRead);
  ASSERT_EQ(layout.openStatus(), Acad::eOk);
  EXPECT_TRUE(layout->paperName().IsEmpty());
}

}  // namespace
