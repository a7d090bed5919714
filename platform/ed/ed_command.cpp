/*
 * Turns a command call into a list of typed arguments and runs it. acedCommand reads the values
 * from a variable argument list and acedCmd from a resbuf chain; both build the same TzCommandArgs
 * and end in run(). That asks the fault plan first, then echoes the command if CMDECHO is on, and
 * last picks the command by its bare name. An argument of an unsupported type ends the call before
 * run(), so nothing is echoed or executed.
 */
#include "platform/ed/ed_command.h"

#include <cstdarg>
#include <cstdio>

#include "platform/db/resbuf.h"
#include "platform/ed/command_arg.h"
#include "platform/ed/editor.h"
#include "platform/ed/wipeout_command.h"
#include "platform/mbcs/mbcs.h"

// Drops at most one leading underscore, so "_YES" matches "YES" but "__YES" does not.
bool tzArgIsKeyword(const TzCommandArg& arg, std::initializer_list<const char*> keywords) {
  if (arg.type != RTSTR) return false;
  const char* text = arg.text.c_str();
  if (*text == '_') ++text;
  for (const char* k : keywords)
    if (_mbsicmp(text, k) == 0) return true;
  return false;
}

namespace {

std::string describe(const TzCommandArg& a) {
  char buf[96];
  switch (a.type) {
    // Returned directly, as the text may be longer than buf.
    case RTSTR: return a.text;
    case RTENAME:
      std::snprintf(buf, sizeof buf, "<Entity name: %s>", a.entity.handle().toString().c_str());
      return buf;
    case RTREAL:
    case RTANG: std::snprintf(buf, sizeof buf, "%g", a.real); return buf;
    case RTSHORT:
    case RTLONG: std::snprintf(buf, sizeof buf, "%ld", a.integer); return buf;
    default: std::snprintf(buf, sizeof buf, "%g,%g,%g", a.point[0], a.point[1], a.point[2]); return buf;
  }
}

int run(const TzCommandArgs& args) {
  if (args.empty() || args[0].type != RTSTR) return RTERROR;
  const char* command = args[0].text.c_str();
  const int refused = tzEditor().faultPlan().check(TzEditorFaultPlan::kCommand, command);
  if (refused != RTNORM) return refused;
  resbuf echo;
  // acedGetVar consults the fault plan too, so a refusal armed for CMDECHO silences the echo and
  // the command still runs.
  if (acedGetVar("CMDECHO", &echo) == RTNORM && echo.resval.rint != 0) {
    std::string line = "\nCommand:";
    for (const TzCommandArg& a : args) line += " " + describe(a);
    tzEditor().commandLine().write(line);
  }
  // "_.wipeout" becomes "wipeout" here; the handler gets only the arguments after the name.
  const std::string bare = TzEditorFaultPlan::bareCommandName(command);
  const TzCommandArgs rest(args.begin() + 1, args.end());
  if (_mbsicmp(bare.c_str(), "WIPEOUT") == 0) return tzWipeoutCommand(rest);
  tzEditor().commandLine().write("\nUnknown command \"" + bare + "\".");
  return RTREJ;
}

}  // namespace

int acedCommand(int rtype, ...) {
  TzCommandArgs args;
  va_list ap;
  va_start(ap, rtype);
  bool bad = false;
  for (int type = rtype; type != RTNONE && type != 0; type = va_arg(ap, int)) {
    TzCommandArg a;
    a.type = type;
    switch (type) {
      case RTSTR: {
        const char* s = va_arg(ap, const char*);
        a.text = s != nullptr ? s : "";
        break;
      }
      case RTENAME: {
        // An ads_name is an array, so it arrives as a pointer to its first element.
        const Adesk::IntPtr* n = va_arg(ap, const Adesk::IntPtr*);
        if (n != nullptr) acdbGetObjectId(a.entity, n);
        break;
      }
      case RTREAL:
      case RTANG: a.real = va_arg(ap, double); break;
      case RTSHORT:
      // Variable arguments promote short to int, so an RTSHORT value cannot be read as a short.
      case RTLONG: a.integer = va_arg(ap, int); break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        if (p != nullptr) {
          a.point[0] = p[0];
          a.point[1] = p[1];
          // A 2D point may have only two doubles behind the pointer, so p[2] is not touched for
          // it.
          a.point[2] = type == RT3DPOINT ? p[2] : 0.0;
        }
        break;
      }
      default: bad = true; break;  // the rest of the list cannot be read
    }
    if (bad) break;
    args.push_back(a);
  }
  va_end(ap);
  if (bad) return RTERROR;
  return run(args);
}

int acedCmd(const resbuf* list) {
  TzCommandArgs args;
  for (const resbuf* rb = list; rb != nullptr && rb->restype != RTNONE; rb = rb->rbnext) {
    TzCommandArg a;
    a.type = rb->restype;
    switch (rb->restype) {
      case RTSTR: a.text = rb->resval.rstring != nullptr ? rb->resval.rstring : ""; break;
      case RTENAME: acdbGetObjectId(a.entity, rb->resval.rlname); break;
      case RTREAL:
      case RTANG: a.real = rb->resval.rreal; break;
      case RTSHORT: a.integer = rb->resval.rint; break;
      case RTLONG: a.integer = rb->resval.rlong; break;
      case RTPOINT:
      case RT3DPOINT:
        for (int i = 0; i < 3; ++i) a.point[i] = rb->resval.rpoint[i];
        if (rb->restype == RTPOINT) a.point[2] = 0.0;
        break;
      default: return RTERROR;
    }
    args.push_back(a);
  }
  return run(args);
}
