#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/db/object_id.h"

// One argument of a command as acedCommand or acedCmd passed it.
struct TzCommandArg {
  int type = 0;                 // RTSTR, RTENAME, RTREAL, RTSHORT, RTPOINT, ...
  std::string text;             // RTSTR
  AcDbObjectId entity;          // RTENAME
  double real = 0;              // RTREAL, RTANG
  long integer = 0;             // RTSHORT, RTLONG
  double point[3] = {0, 0, 0};  // RTPOINT, RT3DPOINT
};
using TzCommandArgs = std::vector<TzCommandArg>;

// True when a keyword argument answers one of the given keywords: compared ignoring case,
// without the international "_" prefix (so "_yes", "Yes" and "Y" all answer "Yes" given
// "YES" and "Y").
bool tzArgIsKeyword(const TzCommandArg& arg, std::initializer_list<const char*> keywords);
