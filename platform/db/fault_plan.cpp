/*
 * Keeps an ordered list of rules that make chosen operations fail: arm appends a rule, and check
 * returns the status of the first matching rule with firings left, or eOk. Each check may use up a
 * count, so the order of calls matters.
 */
#include "platform/db/fault_plan.h"

void AcDbFaultPlan::arm(Kind kind, AcDbObjectId id, Acad::ErrorStatus status, int times, int skip) {
  m_rules.push_back(Rule{kind, id, std::string(), status, times, 0, skip});
}

void AcDbFaultPlan::arm(Kind kind, const std::string& name, Acad::ErrorStatus status, int times) {
  m_rules.push_back(Rule{kind, AcDbObjectId::kNull, name, status, times, 0});
}

Acad::ErrorStatus AcDbFaultPlan::check(Kind kind, AcDbObjectId id) {
  for (Rule& r : m_rules) {
    if (r.kind != kind) continue;
    if (!r.id.isNull() && r.id != id) continue;
    if (r.times >= 0 && r.fired >= r.times) continue;
    // With skip 2 and times 1, two matching checks pass this rule and the third is refused.
    if (r.skip > 0) {
      --r.skip;
      continue;
    }
    ++r.fired;
    return r.status;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaultPlan::check(Kind kind, const std::string& name) {
  for (Rule& r : m_rules) {
    if (r.kind != kind) continue;
    if (!r.name.empty() && r.name != name) continue;
    if (r.times >= 0 && r.fired >= r.times) continue;
    ++r.fired;
    return r.status;
  }
  return Acad::eOk;
}

int AcDbFaultPlan::fired(Kind kind) const {
  int n = 0;
  for (const Rule& r : m_rules)
    if (r.kind == kind) n += r.fired;
  return n;
}
