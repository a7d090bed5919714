/*
 * Draws pages through cairo into PDF, SVG or PNG files. plot() checks every page before it
 * reserves a file, then draws into temporary files and commits them once all pages have succeeded.
 * The formats share drawPage(), which sets up millimetre coordinates and hands entities to a
 * painter; they differ in surface and in device units per millimetre. Styles, glyphs, model index,
 * boxes and report live in Impl, so they carry over from one plot() call to the next.
 */
#include "plot/sheet_plotter.h"
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include "platform/db/block_table_record.h"
#include "platform/db/entity.h"
#include "platform/db/object_pointer.h"
#include "platform/db/symbol_table_pointer.h"
#include "platform/db/viewport.h"
#include "platform/mbcs/code_page.h"
#include "plot/entity_boxes.h"
#include "plot/glyph_outlines.h"
#include "plot/model_index.h"
#include "plot/painter.h"
#include "plot/plot_files.h"
#include "plot/plot_styles.h"

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// Quotes a value for cairo's tag attributes: 'value' with quotes and backslashes escaped.
std::string tagValue(const std::string& utf8) {
  std::string out = "'";
  for (char c : utf8) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

}  // namespace

struct TzSheetPlotter::Impl {
  AcDbDatabase* db;
  TzPlotStyles styles;
  TzGlyphs glyphs;
  TzPlotReport report;
  TzModelIndex index;
  TzEntityBoxes boxes;
  TzPlotShared shared;
  // The shared block points at members of this same object, so an Impl must not be copied or
  // moved; the plotter keeps it on the heap at a fixed address.
  Impl(AcDbDatabase* d, const TzPlotOptions& o) : db(d), styles(d) {
    shared.styles = &styles;
    shared.glyphs = &glyphs;
    shared.report = &report;
    shared.index = &index;
    shared.boxes = &boxes;
    shared.options = o;
  }

  // Draws one page on a context whose user space is the page in millimetres, y up.
  void drawPage(cairo_t* cr, const TzPlotPage& page, double devicePerMm) {
    // The PDF branch draws all its pages on one context, so without the save and the restore at
    // the end each page would inherit the previous one's scale and clip.
    cairo_save(cr);
    // Cairo's origin is at the top left with y down. The shift must come before the scale, as it
    // is given in device units: at 10 pixels per mm and a height of 297, y = 0 lands on row 2970
    // and y = 297 on row 0.
    cairo_translate(cr, 0, page.height * devicePerMm);
    cairo_scale(cr, devicePerMm, -devicePerMm);
    cairo_rectangle(cr, 0, 0, page.width, page.height);
    cairo_clip(cr);
    TzPainter painter(cr, shared, devicePerMm);
    const TzDrawState state = painter.pageState(page.x0, page.y0);
    std::vector<AcDbObjectId> ids;  // none when the sheet's block does not open
    {
      AcDbBlockTableRecordPointer block(page.blockId, AcDb::kForRead);
      if (block) ids = block->entityIds();
    }  // closed before its entities are drawn
    // The sheet's own entities in their order, then what its viewports show.
    std::vector<AcDbObjectId> viewports;
    // Viewports are only collected in this pass, so their contents are drawn over the sheet's own
    // entities. Each entity is closed again before the next one is opened.
    for (AcDbObjectId id : ids) {
      AcDbEntityPointer ent(id, AcDb::kForRead);
      if (!ent) {
        painter.drawById(id, state);  // counted as not drawn
        continue;
      }
      if (AcDbViewport::cast(ent.object()) != nullptr) viewports.push_back(id);
      else painter.drawEntity(ent.object(), state);
    }
    // On a model page viewport entities are neither drawn nor counted as failures.
    if (!page.model)
      for (AcDbObjectId id : viewports) {
        AcDbObjectPointer<AcDbViewport> vp(id, AcDb::kForRead);
        if (vp && vp->visibility() == AcDb::kVisible) painter.drawViewport(vp.object(), state);
      }
    // Called before the restore, while the page's scale and clip still apply.
    painter.finish();
    cairo_restore(cr);
  }
};

TzSheetPlotter::TzSheetPlotter(AcDbDatabase* db, const TzPlotOptions& options) : m(new Impl(db, options)) {}
// Defined here because the unique_ptr can delete Impl only where its type is complete.
TzSheetPlotter::~TzSheetPlotter() = default;

const TzPlotReport& TzSheetPlotter::report() const { return m->report; }
double TzSheetPlotter::indexBuildSeconds() const { return m->shared.indexBuildSeconds; }
double TzSheetPlotter::indexQuerySeconds() const { return m->shared.indexQuerySeconds; }

bool TzSheetPlotter::plot(const std::vector<TzPlotPage>& pages, const std::string& path, const std::string& title,
                          std::string& error) {
  // Cleared first, so after a failed run written() is empty instead of naming the files of an
  // earlier one.
  m_written.clear();
  const TzPlotOptions& o = m->shared.options;
  if (pages.empty()) {
    error = "nothing to plot";
    return false;
  }
  if (o.format == TzPlotFormat::kUnknown) {
    error = "unknown output kind of " + path + " (use .pdf, .svg or .png)";
    return false;
  }
  // The negated comparison also catches NaN. The test applies to every format, although only PNG
  // uses the resolution.
  if (!(o.dpi > 0) || !std::isfinite(o.dpi)) {
    error = "the resolution must be a positive number of dots per inch";
    return false;
  }
  const double pxPerMm = o.dpi / 25.4;
  for (const TzPlotPage& page : pages) {
    // Written as negations so that a NaN size is refused along with zero and negative ones.
    if (!(page.width > 0) || !(page.height > 0)) {
      error = "layout '" + gbkToUtf8(page.name.str()) + "' has no paper size and holds nothing";
      return false;
    }
    // Rounds up just as the PNG branch does and compares as double, so the later casts to int stay
    // within the limit. At 300 dpi, 210 mm is 2480.3 pixels and counts as 2481.
    if (o.format == TzPlotFormat::kPng && (std::ceil(page.width * pxPerMm) > kTzPlotMaxPixels ||
                                           std::ceil(page.height * pxPerMm) > kTzPlotMaxPixels)) {
      error = "layout '" + gbkToUtf8(page.name.str()) + "' at " + std::to_string(static_cast<long>(o.dpi)) +
              " dpi would be larger than " + std::to_string(kTzPlotMaxPixels) + " pixels a side";
      return false;
    }
  }
  std::vector<std::string> names;
  for (const TzPlotPage& page : pages) names.push_back(gbkToUtf8(page.name.str()));
  // A PDF takes one path for all pages; the other formats take one per page, in page order, so
  // paths[i] and temps[i] belong to pages[i].
  const std::vector<std::string> paths = tzPlotPaths(path, o.format != TzPlotFormat::kPdf, names);
  TzPlotFiles files;
  std::vector<std::string> temps(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (!files.reserve(paths[i], temps[i], error)) return false;

  // Messages name the path asked for, not the temporary file cairo was writing.
  auto failed = [&](cairo_status_t st, const std::string& file) {
    error = "cannot write " + file + ": " + cairo_status_to_string(st);
    return false;
  };
  if (o.format == TzPlotFormat::kPdf) {
    cairo_surface_t* surface =
        cairo_pdf_surface_create(temps[0].c_str(), pages[0].width * kPointsPerMm, pages[0].height * kPointsPerMm);
    const std::string docTitle = pages.size() == 1 ? names[0] : title;
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, docTitle.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "tzprint plot");
    cairo_t* cr = cairo_create(surface);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Sets the size of the page about to be drawn, so it has to come before anything is drawn on
      // it; sheets of different sizes can share the document.
      cairo_pdf_surface_set_size(surface, pages[i].width * kPointsPerMm, pages[i].height * kPointsPerMm);
      // The page's title: a named destination and an outline entry.
      const std::string dest = "name=" + tagValue(names[i]);
      cairo_tag_begin(cr, CAIRO_TAG_DEST, dest.c_str());
      cairo_tag_end(cr, CAIRO_TAG_DEST);
      // Outline links count pages from 1, hence i + 1.
      cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, names[i].c_str(),
                                    ("page=" + std::to_string(i + 1)).c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
      m->drawPage(cr, pages[i], kPointsPerMm);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing flushes the remaining output, so write errors may show only now; the status is
    // read after it and before the surface is destroyed.
    cairo_surface_finish(surface);
    const cairo_status_t st = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) return failed(st, paths[0]);
  } else {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const TzPlotPage& page = pages[i];
      cairo_status_t st = CAIRO_STATUS_SUCCESS;
      if (o.format == TzPlotFormat::kSvg) {
        cairo_surface_t* surface =
            cairo_svg_surface_create(temps[i].c_str(), page.width * kPointsPerMm, page.height * kPointsPerMm);
        cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_MM);
        cairo_t* cr = cairo_create(surface);
        m->drawPage(cr, page, kPointsPerMm);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        st = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
      } else {
        const int w = static_cast<int>(std::ceil(page.width * pxPerMm));
        const int h = static_cast<int>(std::ceil(page.height * pxPerMm));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(surface);
        // A new image surface starts out black. The fill covers whole pixels, including the part
        // of the last column and row that rounding up adds beyond the page's clip.
        cairo_set_source_rgb(cr, 1, 1, 1);  // white paper
        cairo_paint(cr);
        m->drawPage(cr, page, pxPerMm);
        cairo_destroy(cr);
        st = cairo_surface_status(surface);
        // The image is encoded only if drawing succeeded, so a drawing error is not replaced by
        // the status of the write.
        if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_write_to_png(surface, temps[i].c_str());
        cairo_surface_destroy(surface);
      }
      if (st != CAIRO_STATUS_SUCCESS) return failed(st, paths[i]);
    }
  }
  // Every surface is finished or written by now, so the temporary files are complete when they are
  // committed.
  if (!files.commit(error)) return false;
  m_written = paths;
  return true;
}
