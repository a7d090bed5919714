#pragma once
// tzprint inspect: what a drawing holds for printing, as a readable summary or as JSON
// on stdout. The drawing is only read.
#include <string>

struct InspectOptions {
  std::string drawing;
  bool json = false;
  std::string block;  // only this template block, when not empty
};

int tzRunInspect(const InspectOptions& options);
