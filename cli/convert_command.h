#pragma once
// tzprint convert: reads a drawing and writes it again as DXF R2004 in code page 936,
// the form the library works in (a UTF-8 drawing of a newer version comes out in GBK).
#include <string>

struct ConvertOptions {
  std::string input;
  std::string output;
};

int tzRunConvert(const ConvertOptions& options);
