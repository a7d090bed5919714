#pragma once
// Sheets for the plot tests, and what a plotted PNG shows, read back pixel by pixel.
#include <memory>
#include <string>
#include <vector>
#include "platform/db/object_id.h"
#include "platform/ge/ge_point2d.h"
#include "platform/ge/ge_point3d.h"
#include "plot/plot_options.h"
#include "plot/plot_report.h"
#include "tests/fixtures/db_fixture.h"
#include "tests/fixtures/dxf_files.h"

// A plotted page as an image: colours at page positions (millimetres from the page's
// lower-left corner, y up).
class PlotImage {
 public:
  bool load(const std::string& pngPath, double dpi);
  int width() const { return m_w; }
  int height() const { return m_h; }
  // 0x00RRGGBB of the pixel under the page point.
  unsigned rgbAt(double xMm, double yMm) const;
  bool inkAt(double xMm, double yMm) const { return rgbAt(xMm, yMm) != 0xFFFFFF; }
  // Pixels that are not paper white inside the page rectangle (x0, y0) - (x1, y1).
  long inkIn(double x0, double y0, double x1, double y1) const;
  long inkTotal() const;

 private:
  unsigned pixel(int px, int py) const;
  std::vector<unsigned> m_px;
  int m_w = 0, m_h = 0;
  double m_perMm = 1;
};

class PlotTest : public DbTest {
 protected:
  // A paper layout whose plot settings give a w x h millimetre paper; its block.
  AcDbObjectId addSheet(const char* name, double w, double h, AcDbObjectId* layoutId = nullptr);
  // A viewport of the sheet showing model space around viewCentre at scale 1:n (1000 / n
  // paper units per model unit), centred on the paper at centre.
  AcDbObjectId addView(AcDbObjectId sheet, AcGePoint3d centre, double w, double h, AcGePoint2d viewCentre,
                       double n, AcDbObjectId clipId = AcDbObjectId::kNull);
  // Plots the layout to a PNG at dpi and reads it back; false (with the message as a test
  // failure) when the plot refused.
  bool plotLayout(AcDbObjectId layoutId, PlotImage& image, double dpi = 254, bool monochrome = false);
  TzPlotReport report;  // of the last plot
  tzt::TempDir dir;
};
