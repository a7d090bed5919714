/*
 * Picks the output format from the text after the last dot, ignoring case; a dot in a folder name,
 * as in out.pdf/plan, does not count.
 */
#include "plot/plot_options.h"
#include <strings.h>

TzPlotFormat tzPlotFormatOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return TzPlotFormat::kUnknown;
  const char* ext = path.c_str() + dot + 1;
  if (strcasecmp(ext, "pdf") == 0) return TzPlotFormat::kPdf;
  if (strcasecmp(ext, "svg") == 0) return TzPlotFormat::kSvg;
  if (strcasecmp(ext, "png") == 0) return TzPlotFormat::kPng;
  return TzPlotFormat::kUnknown;
}
