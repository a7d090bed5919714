#pragma once
// What the composed sheets of a drawing hold, read by the independent DXF reader (ezdxf):
// one JSON object
//   "audit"    number of errors ezdxf's audit finds
//   "model"    number of model-space entities; "blocks" the block names, sorted
//   "borders"  the print borders: handle -> name
//   "sheets"   for each paper layout that holds anything:
//     "viewports"  every viewport but the overall one (id 1): layer, paper centre and
//                  size, view centre and height, frozen layer names, the clip entity's layer
//     "hatches"    layer, pattern, colour
//     "record"     the values of its "TZPrintConfig" Xrecord, in order (null when none)
//     "texts"      text, invisible flag, insertion point
//     "signature"  every entity described without its handle, sorted: two sheets with
//                  the same signature hold the same things
#include <nlohmann/json.hpp>
#include <string>

class CliTest;

extern const char* const kSheetReportScript;
