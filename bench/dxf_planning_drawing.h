#pragma once
#include <cstddef>
#include <string>

// What writePlanningDxf wrote: its size, and the handle of the one sheet border in it.
struct PlanningDxf {
  std::size_t bytes = 0;  // 0: the file could not be written
  std::string borderHandle;
  std::string templateBlock;
};

// Writes a planning drawing (R2000, code page 936) of about `megabytes` MB: model space of
// five-vertex lightweight polylines (60%), single-line texts in Chinese (30%) and circles
// (10%) on two hundred layers, with survey coordinates written at full precision as
// drawing programs write them; one closed border of width 2 in its middle and a sheet
// template block whose map window is "[MIN]" to "[MAX]". It is written as text, not
// through the platform, so reading it tests the reader on a file it did not write.
PlanningDxf writePlanningDxf(const std::string& path, std::size_t megabytes);
