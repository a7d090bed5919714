#pragma once
// Plots pages (paper layouts, or model space) of a drawing to a PDF (one page per
// layout, each page named after its layout in the document's outline and destinations),
// an SVG or a PNG (one file per page when there are several: OUT-NAME.svg/png).
//
// The model index is built by the first viewport plotted and serves every later plot of
// the same plotter: make a new plotter after the drawing changed.
//
// Every file is written whole or not at all. Errors are values: plot() answers false
// with a message, and leaves no file behind.
#include <memory>
#include <string>
#include <vector>
#include "plot/plot_options.h"
#include "plot/plot_page.h"
#include "plot/plot_report.h"

class AcDbDatabase;

class TzSheetPlotter {
 public:
  TzSheetPlotter(AcDbDatabase* db, const TzPlotOptions& options);
  ~TzSheetPlotter();
  TzSheetPlotter(const TzSheetPlotter&) = delete;
  TzSheetPlotter& operator=(const TzSheetPlotter&) = delete;

  // title: the document's title (UTF-8) for a PDF of several pages; one page takes its
  // layout's name.
  bool plot(const std::vector<TzPlotPage>& pages, const std::string& path, const std::string& title,
            std::string& error);
  // What the runs so far could not draw.
  const TzPlotReport& report() const;
  // Seconds spent building the model index (once per plotter) and querying it.
  double indexBuildSeconds() const;
  double indexQuerySeconds() const;
  const std::vector<std::string>& written() const { return m_written; }

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
  std::vector<std::string> m_written;
};
