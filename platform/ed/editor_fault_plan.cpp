/*
 * Keeps the armed refusals in a list and answers calls from it. check() walks the rules in the
 * order armed and the first live match wins; arm() and check() strip command prefixes alike, so
 * the names meet in one form.
 */
#include "platform/ed/editor_fault_plan.h"

#include "platform/db/resbuf.h"
#include "platform/mbcs/mbcs.h"

void TzEditorFaultPlan::arm(Kind kind, const std::string& name, int result, int times) {
  Rule r;
  r.kind = kind;
  r.name = kind == kCommand ? bareCommandName(name.c_str()) : name;
  r.result = result;
  r.times = times;
  m_rules.push_back(r);
}

int TzEditorFaultPlan::check(Kind kind, const char* name) {
  const std::string key = kind == kCommand ? bareCommandName(name) : std::string(name ? name : "");
  for (Rule& r : m_rules) {
    if (r.kind != kind) continue;
    // With times 2 a rule fires at fired 0 and 1, then is passed over, and a later rule can match.
    if (r.times >= 0 && r.fired >= r.times) continue;
    if (!r.name.empty() && _mbsicmp(r.name.c_str(), key.c_str()) != 0) continue;
    ++r.fired;
    return r.result;
  }
  return RTNORM;
}

int TzEditorFaultPlan::fired(Kind kind) const {
  int n = 0;
  for (const Rule& r : m_rules)
    if (r.kind == kind) n += r.fired;
  return n;
}

std::string TzEditorFaultPlan::bareCommandName(const char* name) {
  if (name == nullptr) return std::string();
  while (*name == '_' || *name == '.') ++name;
  return std::string(name);
}
