#pragma once
#include <string>
#include <vector>

// Refusals of editor calls armed by a test: the next matching call answers the armed
// result (RTREJ by default) and changes nothing. Each rule fires `times` times (-1: always).
// Command names are compared without their "_" and "." prefixes and ignoring case, so a
// rule for "wipeout" refuses "_.wipeout"; an empty name matches every call of the kind.
class TzEditorFaultPlan {
 public:
  enum Kind {
    kCommand,   // acedCommand / acedCmd of that command
    kGetVar,    // acedGetVar of that variable
    kSetVar,    // acedSetVar of that variable
    kFindFile,  // acedFindFile of that name
  };
  struct Rule {
    Kind kind;
    std::string name;
    int result;
    int times;
    int fired = 0;
  };

  void arm(Kind kind, const std::string& name, int result = -5003 /* RTREJ */, int times = -1);
  void clear() { m_rules.clear(); }
  bool empty() const { return m_rules.empty(); }

  // The result armed for this call, or RTNORM. Counts the firing.
  int check(Kind kind, const char* name);
  // How often rules of this kind fired.
  int fired(Kind kind) const;

  // A command name without its "_" / "." prefixes (the international and the
  // undefined-command markers).
  static std::string bareCommandName(const char* name);

 private:
  std::vector<Rule> m_rules;
};
