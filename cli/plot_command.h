#pragma once
// tzprint plot: the printed sheets themselves. Paper layouts (named, or every one that
// carries a print record, in tab order), or model space, to a PDF (one page per layout,
// titled with its name), an SVG or a PNG (one file OUT-NAME.ext per layout when several).
#include <string>
#include <vector>

constexpr double kTzPlotDefaultDpi = 150;

struct PlotOptions {
  std::string drawing;
  std::vector<std::string> layouts;
  bool all = false;
  bool model = false;
  std::string output;
  double dpi = kTzPlotDefaultDpi;
  bool monochrome = false;
};

int tzRunPlot(const PlotOptions& options);

class AcDbDatabase;
class AcDbObjectId;
// kExitOk when path names an output the plot can make at that resolution, else the
// usage message's exit code (compose --plot asks before it composes).
int tzCheckPlotOutput(const std::string& path, double dpi);
// Plots layouts of an open drawing to path (title: the PDF's, for several pages); the
// messages and exit code of the command. compose --plot plots the sheets it composed.
int tzPlotLayouts(AcDbDatabase* db, const std::vector<AcDbObjectId>& layoutIds, const std::string& path,
                  double dpi, bool monochrome, const std::string& title);
// The file name without its folder and extension, as a PDF's title.
std::string tzPlotTitleOf(const std::string& drawingPath);
