#pragma once
// What a plot run could not draw: entities skipped, by kind, and blocks that contain
// themselves (each drawn once and named once).
#include <map>
#include <string>
#include <vector>

struct TzPlotReport {
  std::map<std::string, long> skipped;     // kind ("MESH", "AcDbMline") -> count
  std::map<std::string, long> failed;      // why ("they cannot be opened") -> count
  std::vector<std::string> selfInserting;  // names of blocks (GBK) found inside themselves
  long drawn = 0;                          // entities drawn
  long indexQueries = 0;                   // viewport windows asked of the model index
  long indexHits = 0;                      // entities they returned
  void skip(const std::string& kind) { ++skipped[kind]; }
  void fail(const std::string& why) { ++failed[why]; }
  // One line per kind and per block, in UTF-8, for the user.
  std::vector<std::string> warnings() const;
};
