#pragma once
// What a plot is asked for: the output's kind (from the file name's extension), the
// resolution of images and whether every colour prints black.
#include <string>

enum class TzPlotFormat { kUnknown, kPdf, kSvg, kPng };

struct TzPlotOptions {
  TzPlotFormat format = TzPlotFormat::kUnknown;
  double dpi = 150;         // pixels per inch of a PNG; also fixes how finely curves are drawn
  bool monochrome = false;  // every colour black
};

// The kind of output a file name asks for: ".pdf", ".svg" or ".png", in any case.
TzPlotFormat tzPlotFormatOf(const std::string& path);

// The largest image side a PNG may have, in pixels.
constexpr int kTzPlotMaxPixels = 20000;
