#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;
class DxfReadContext;
class DxfWriteContext;

// The HEADER section as read: each variable with its groups as the file had them. Text is
// converted only once $ACADVER and $DWGCODEPAGE say how.
struct DxfHeaderVar {
  std::string name;
  struct Value {
    int code;
    std::string raw;
    long line;
  };
  std::vector<Value> values;
  long line;
};

struct DxfHeaderValues {
  std::vector<DxfHeaderVar> vars;
  std::uint64_t handseed = 0;
};

// Sets the file's text conversion and version from $ACADVER and $DWGCODEPAGE, and reads
// $HANDSEED (all needed before the first object).
void dxfApplyHeaderEncoding(DxfHeaderValues& header, DxfReadContext& ctx);
// Gives the database the variables it models (once every table exists) and keeps the
// others for writing. False (with the error in ctx) on a bad value.
bool dxfApplyHeader(const DxfHeaderValues& header, AcDbDatabase& db, DxfReadContext& ctx);
// Writes the HEADER section: the modelled variables, then those kept.
void dxfWriteHeader(AcDbDatabase& db, DxfWriteContext& ctx, std::uint64_t handseed);
