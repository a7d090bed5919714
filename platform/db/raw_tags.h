#pragma once
#include <string>
#include <vector>

// Group-code/value pairs kept as the drawing file had them: extended data, and
// whatever the reader does not model, written back unchanged. Values are the text
// of the file's value line (already converted to code page 936).
struct RawTag {
  int code;
  std::string value;
};
using RawTags = std::vector<RawTag>;
