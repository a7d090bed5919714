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

namespace {

bool carriesPrintRecord(const AcDbObjectId& layoutId) {
  AcDbObject* layout = nullptr;
  if (acdbOpenAcDbObject(layout, layoutId, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbObjectId xdictId = layout->extensionDictionary();
  layout->close();
  AcDbDictionary* xdict = nullptr;
  if (xdictId.isNull() || acdbOpenObject(xdict, xdictId, AcDb::kForRead) != Acad::eOk) return false;
  const bool has = xdict->has("TZPrintConfig");
  xdict->close();
  return has;
}

std::string stemOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Plots the pages, telling the user what was written and what could not be drawn.
int plotPages(AcDbDatabase* db, const std::vector<TzPlotPage>& pages, const std::string& path, const TzPlotOptions& o,
              const std::string& title) {
  TzSheetPlotter plotter(db, o);
  std::string error;
  const bool ok = plotter.plot(pages, path, title, error);
  for (const std::string& w : plotter.report().warnings()) tzWarn(w);
  if (!ok) return tzFail(error);
  for (const std::string& f : plotter.written()) tzInfo("wrote " + f);
  return kExitOk;
}

int checkOutput(const std::string& path, double dpi, TzPlotOptions& o) {
  o.format = tzPlotFormatOf(path);
  if (o.format == TzPlotFormat::kUnknown)
    return tzUsage("unknown output kind of " + path + ": use a .pdf, .svg or .png name");
  if (!(dpi > 0) || !std::isfinite(dpi) || dpi > 10000) return tzUsage("--dpi must be a number of dots per inch above 0");
  o.dpi = dpi;
  return kExitOk;
}

}  // namespace

int tzPlotLayouts(AcDbDatabase* db, const std::vector<std::string>& gbkNames, const std::string& path, double dpi,
                  bool monochrome, const std::string& title) {
  TzPlotOptions o;
  o.monochrome = monochrome;
  if (const int bad = checkOutput(path, dpi, o)) return bad;
  std::vector<TzPlotPage> pages;
  AcDbLayoutManager manager;
  for (const std::string& name : gbkNames) {
    AcDbObjectId layoutId;
    if (manager.findLayoutNamed(name.c_str(), layoutId, db) != Acad::eOk)
      return tzFail("no layout " + tzQuote(CString(name.c_str())));
    TzPlotPage page;
    if (tzLayoutPage(layoutId, page) != Acad::eOk)
      return tzFail("layout " + tzQuote(CString(name.c_str())) + " has no paper size and holds nothing to plot");
    pages.push_back(page);
  }
  return plotPages(db, pages, path, o, title);
}

int tzRunPlot(const PlotOptions& options) {
  const int asked = (options.layouts.empty() ? 0 : 1) + (options.all ? 1 : 0) + (options.model ? 1 : 0);
  if (asked != 1) return tzUsage("give one of --layout NAME, --all or --model");
  TzPlotOptions o;
  o.monochrome = options.monochrome;
  if (const int bad = checkOutput(options.output, options.dpi, o)) return bad;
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
  const std::string title = stemOf(options.drawing);
  if (options.model) {
    TzPlotPage page;
    if (tzModelPage(db, page) != Acad::eOk) return tzFail("model space holds nothing to plot");
    return plotPages(db, {page}, options.output, o, title);
  }
  std::vector<std::string> gbkNames;
  if (options.all) {
    for (AcDbObjectId id : tzPaperLayouts(db)) {
      if (!carriesPrintRecord(id)) continue;
      TzPlotPage page;
      CString name;
      AcDbLayout* layout = nullptr;
      if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk) continue;
      layout->getLayoutName(name);
      layout->close();
      gbkNames.push_back(name.str());
    }
    if (gbkNames.empty()) return tzFail("no layout of " + options.drawing + " carries a print record");
  } else {
    for (const CString& n : names) gbkNames.push_back(n.str());
  }
  return tzPlotLayouts(db, gbkNames, options.output, options.dpi, options.monochrome, title);
}
