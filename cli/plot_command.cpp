/*
 * Carries out a plot in stages: the options are checked, the drawing is loaded, layouts or model
 * space become pages, and one plotter draws them all to the output. The first failure ends the
 * command with the exit code of its message, and plotting starts only after every page has been
 * built. tzPlotLayouts also serves callers that already hold an open drawing, so it checks the
 * output again itself.
 */
#include "cli/plot_command.h"

#include <cmath>
#include "cli/cli_messages.h"
#include "cli/drawing_session.h"
#include "platform/db/database.h"
#include "platform/db/dictionary.h"
#include "platform/db/layout.h"
#include "platform/db/layout_manager.h"
#include "platform/db/object.h"
#include "plot/plot_options.h"
#include "plot/plot_page.h"
#include "plot/sheet_plotter.h"
#include "records/acad_layout_xrecord_mgr.h"

namespace {

// Plots the pages, telling the user what was written and what could not be drawn.
int plotPages(AcDbDatabase* db, const std::vector<TzPlotPage>& pages, const std::string& path,
              const TzPlotOptions& o, const std::string& title) {
  TzSheetPlotter plotter(db, o);
  std::string error;
  const bool ok = plotter.plot(pages, path, title, error);
  // Warnings come before the result is tested, so a failed plot still tells what could not be
  // drawn.
  for (const std::string& w : plotter.report().warnings()) tzWarn(w);
  if (!ok) return tzFail(error);
  for (const std::string& f : plotter.written()) tzInfo("wrote " + f);
  return kExitOk;
}

// Fills in o.format and o.dpi and answers kExitOk, which has to be zero because callers take any
// other value as a failure. A NaN resolution fails the "above 0" test, as every comparison with
// NaN is false; exactly 10000 passes.
int checkOutput(const std::string& path, double dpi, TzPlotOptions& o) {
  o.format = tzPlotFormatOf(path);
  if (o.format == TzPlotFormat::kUnknown)
    return tzUsage("unknown output kind of " + path + ": use a .pdf, .svg or .png name");
  // Beyond 10000 dpi nothing prints finer; it only multiplies the points of every curve.
  if (!(dpi > 0) || !std::isfinite(dpi) || dpi > 10000)
    return tzUsage("--dpi must be a number of dots per inch above 0 and at most 10000");
  o.dpi = dpi;
  return kExitOk;
}

}  // namespace

std::string tzPlotTitleOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // Only the last extension goes: "/jobs/site.v2.dwg" gives "site.v2". A name whose only dot comes
  // first, such as ".dwg", is kept whole, as cutting it would leave an empty title.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

int tzCheckPlotOutput(const std::string& path, double dpi) {
  TzPlotOptions o;
  return checkOutput(path, dpi, o);
}

int tzPlotLayouts(AcDbDatabase* db, const std::vector<AcDbObjectId>& layoutIds, const std::string& path,
                  double dpi, bool monochrome, const std::string& title) {
  TzPlotOptions o;
  o.monochrome = monochrome;
  if (const int bad = checkOutput(path, dpi, o)) return bad;
  std::vector<TzPlotPage> pages;
  for (const AcDbObjectId& layoutId : layoutIds) {
    TzPlotPage page;
    const Acad::ErrorStatus es = tzLayoutPage(layoutId, page);
    // This status gets its own message because the layout was read but gives no area to plot;
    // page.name is used even though the call did not succeed.
    if (es == Acad::eInvalidExtents)
      return tzFail("layout " + tzQuote(page.name) + " has no paper size and holds nothing to plot");
    if (es != Acad::eOk) return tzFail("a layout to plot cannot be read");
    pages.push_back(page);
  }
  return plotPages(db, pages, path, o, title);
}

int tzRunPlot(const PlotOptions& options) {
  // Counts kinds of request, not names: several --layout names count as one, while --all with
  // --model gives 2 and is refused.
  const int asked = (options.layouts.empty() ? 0 : 1) + (options.all ? 1 : 0) + (options.model ? 1 : 0);
  if (asked != 1) return tzUsage("give one of --layout NAME, --all or --model");
  TzPlotOptions o;
  o.monochrome = options.monochrome;
  if (const int bad = checkOutput(options.output, options.dpi, o)) return bad;
  // Names are converted before the drawing is loaded, so one that cannot be written in GBK is
  // reported without that work.
  std::vector<CString> names;
  for (const std::string& utf8 : options.layouts) {
    CString gbk;
    if (!tzGbkFromUtf8(utf8, gbk)) return tzUsage("layout name " + tzQuote(utf8) + " has no GBK form");
    names.push_back(gbk);
  }
  DrawingSession drawing;
  std::string error;
  if (!drawing.load(options.drawing, error)) return tzFail(error);
  AcDbDatabase* db = drawing.db();
  const std::string title = tzPlotTitleOf(options.drawing);
  if (options.model) {
    TzPlotPage page;
    if (tzModelPage(db, page) != Acad::eOk) return tzFail("model space holds nothing to plot");
    return plotPages(db, {page}, options.output, o, title);
  }
  std::vector<AcDbObjectId> ids;
  if (options.all) {
    // Layouts without a print record are passed over here, whereas a layout asked for by name is
    // plotted without this test.
    for (AcDbObjectId id : tzPaperLayouts(db))
      if (tzCarriesPrintRecord(id)) ids.push_back(id);
    if (ids.empty()) return tzFail("no layout of " + options.drawing + " carries a print record");
  } else {
    AcDbLayoutManager manager;
    for (const CString& name : names) {
      AcDbObjectId id;
      if (manager.findLayoutNamed(name, id, db) != Acad::eOk) return tzFail("no layout " + tzQuote(name));
      ids.push_back(id);
    }
  }
  return tzPlotLayouts(db, ids, options.output, options.dpi, options.monochrome, title);
}
