/*
 * Builds paper sheets and viewports in the test database, plots a layout to a PNG and turns that
 * file into an array of colours the tests can query. A test adds a sheet, appends entities to the
 * block it gets back, then plots by layout id. Queries are in millimetres from the lower-left
 * corner, while the pixels are stored from the top row down, so each query flips y. The resolution
 * passed to the plotter and to the image must be the same, or positions would not match.
 */
#include "tests/plot/plot_fixture.h"
#include <cairo.h>
#include <cmath>
#include "platform/db/layout.h"
#include "platform/db/viewport.h"
#include "plot/plot_page.h"
#include "plot/sheet_plotter.h"
#include "tests/fixtures/drawing_builders.h"

bool PlotImage::load(const std::string& pngPath, double dpi) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(pngPath.c_str());
  // cairo returns a surface object even on failure, so it has to be destroyed on this path too.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_surface_flush(s);
  m_w = cairo_image_surface_get_width(s);
  m_h = cairo_image_surface_get_height(s);
  // Rows may be padded, so the source is stepped by the stride and the packed copy by the width.
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  m_px.resize(static_cast<std::size_t>(m_w) * m_h);
  for (int y = 0; y < m_h; ++y)
    for (int x = 0; x < m_w; ++x)
      m_px[static_cast<std::size_t>(y) * m_w + x] =
          *reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride + 4 * x) & 0xFFFFFF;
  cairo_surface_destroy(s);
  // 254 dpi gives 10 pixels a millimetre.
  m_perMm = dpi / 25.4;
  return true;
}

// Outside the image counts as paper white, so rectangles reaching over the edge add no ink.
unsigned PlotImage::pixel(int px, int py) const {
  if (px < 0 || py < 0 || px >= m_w || py >= m_h) return 0xFFFFFF;
  return m_px[static_cast<std::size_t>(py) * m_w + px];
}

unsigned PlotImage::rgbAt(double xMm, double yMm) const {
  // On a page 60 mm high at 10 pixels a millimetre, y = 10 falls in row 600 - 100 = 500.
  return pixel(static_cast<int>(std::floor(xMm * m_perMm)), static_cast<int>(std::floor(m_h - yMm * m_perMm)));
}

long PlotImage::inkIn(double x0, double y0, double x1, double y1) const {
  long n = 0;
  // Rounds outwards, so pixels the rectangle only partly covers are counted as well.
  const int px0 = static_cast<int>(std::floor(x0 * m_perMm)), px1 = static_cast<int>(std::ceil(x1 * m_perMm));
  const int py0 = static_cast<int>(std::floor(m_h - y1 * m_perMm)),
            py1 = static_cast<int>(std::ceil(m_h - y0 * m_perMm));
  for (int y = py0; y < py1; ++y)
    for (int x = px0; x < px1; ++x) n += pixel(x, y) != 0xFFFFFF;
  return n;
}

long PlotImage::inkTotal() const {
  long n = 0;
  for (unsigned p : m_px) n += p != 0xFFFFFF;
  return n;
}

AcDbObjectId PlotTest::addSheet(const char* name, double w, double h, AcDbObjectId* layoutId) {
  AcDbObjectId block;
  const AcDbObjectId layout = tzt::addLayout(db, name, &block);
  AcDbLayout* l = nullptr;
  if (acdbOpenObject(l, layout, AcDb::kForWrite) == Acad::eOk) {
    l->setPaperName("ISO_A4_(210.00_x_297.00_MM)");
    // Replaces the whole tag list. The paper name above stays the same whatever w and h are.
    l->plotSettingsTags() = {{44, std::to_string(w)}, {45, std::to_string(h)}, {72, "1"}, {73, "0"}};
    l->close();
  } else {
    ADD_FAILURE() << "addSheet: the layout does not open";
  }
  if (layoutId != nullptr) *layoutId = layout;
  return block;
}

AcDbObjectId PlotTest::addView(AcDbObjectId sheet, AcGePoint3d centre, double w, double h, AcGePoint2d viewCentre,
                               double n, AcDbObjectId clipId) {
  const AcDbObjectId id = tzt::addViewport(sheet, centre, w, h, nullptr, clipId);
  AcDbViewport* vp = nullptr;
  if (acdbOpenObject(vp, id, AcDb::kForWrite) == Acad::eOk) {
    vp->setViewCenter(viewCentre);
    // n = 500 gives 2 paper units per model unit.
    vp->setCustomScale(1000.0 / n);
    vp->setNumber(2);
    vp->close();
  }
  return id;
}

bool PlotTest::plotLayout(AcDbObjectId layoutId, PlotImage& image, double dpi, bool monochrome) {
  TzPlotPage page;
  const Acad::ErrorStatus es = tzLayoutPage(layoutId, page);
  if (es != Acad::eOk) {
    ADD_FAILURE() << "no page: " << es;
    return false;
  }
  TzPlotOptions o;
  o.format = TzPlotFormat::kPng;
  o.dpi = dpi;
  o.monochrome = monochrome;
  TzSheetPlotter plotter(db, o);
  std::string error;
  const std::string path = dir.file("page.png");
  if (!plotter.plot({page}, path, "test", error)) {
    ADD_FAILURE() << error;
    return false;
  }
  // Reached only after a successful plot; a refused one leaves the previous report in place.
  report = plotter.report();
  return image.load(path, dpi);
}
