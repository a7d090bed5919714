#pragma once
// tzprint plot: the printed sheets themselves. Paper layouts (named, or every one that
// carries a print record, in tab order), or model space, to a PDF (one page per layout,
// titled with its name), an SVG or a PNG (one file OUT-NAME.ext per layout when several).
#include <string>
#include <vector>

struct PlotOptions {
  std::string drawing;
  std::vector<std::string> layouts;
  bool all = false;
  bool model = false;
  std::string output;
  double dpi = 150;
  bool monochrome = false;
};

int tzRunPlot(const PlotOptions& options);

class AcDbDatabase;
// Plots the layouts named (GBK names) of an open drawing to path; the messages and
// exit code of the command. Used by compose --plot on the sheets it composed.
int tzPlotLayouts(AcDbDatabase* db, const std::vector<std::string>& gbkNames, const std::string& path, double dpi,
                  bool monochrome, const std::string& title);
