#pragma once
#include <cstdint>
#include "platform/ge/adesk.h"

// Result buffers: the linked value lists of Xrecords, extended data and the
// editor's command and variable calls. Every buffer made by acutNewRb or
// acutBuildList is counted until acutRelRb frees it, so tests can see leaks.

typedef double ads_real;
typedef ads_real ads_point[3];
typedef Adesk::IntPtr ads_name[2];  // [0] holds the object's slot, [1] is unused

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  char* rstring;
  Adesk::IntPtr rlname[2];
  Adesk::Int32 rlong;
  Adesk::Int64 mnInt64;
  ads_binary rbinary;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// Type codes of values that are not drawing group codes.
enum {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,
  RTLE = 5017,
  RTDXF0 = 5020,
  RTINT64 = 5031,
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
};

// What kind of value a group code (or an RT type code) carries in a resbuf.
enum class RbValueKind { kNone, kString, kPoint, kReal, kShort, kInt32, kInt64, kBinary, kHandle, kObjectId };
RbValueKind acutRbValueKind(int restype);

// Builds a chain from (type code, value) pairs, closed by RTNONE (or 0).
// Strings are copied; points are passed as const double*; object ids
// (group codes 330-369, 390-399, 480-481, RTENAME) as ads_name.
// Returns nullptr (and frees what it built) on an unknown type code.
resbuf* acutBuildList(int rtype, ...);
resbuf* acutNewRb(int restype);
int acutRelRb(resbuf* rb);            // frees the whole chain; RTNORM
resbuf* acutRbDup(const resbuf* rb);  // copies a whole chain
long acutLiveResbufCount();           // buffers allocated and not yet freed
