#pragma once
#include <string>
#include <vector>
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"

// Refusals armed by a test: the next matching platform call fails with the given
// status instead of doing its work. Each rule fires `times` times (-1: always).
// Library code never looks at the plan; only the platform does.
class AcDbFaultPlan {
 public:
  enum Kind {
    kOpen,  // opening an id (any mode, or only kForWrite with failOpenForWrite)
    kOpenForWrite,
    kAppendToBlock,        // appending an entity to the block record with that id
    kAddToDictionary,      // setAt into the dictionary with that id
    kAddToTable,           // add() into the symbol table with that id
    kClone,                // clone() of that id (the clone call answers null)
    kHatchPattern,         // setPattern with that name
    kHatchAngle,           // setPatternAngle (any value)
    kHatchScale,           // setPatternScale (any value)
    kCustomScale,          // AcDbViewport::setCustomScale
    kFileRead,             // readDwgFile of that path
    kFileWrite,            // saveAs to that path
    kExtensionDictionary,  // createExtensionDictionary on that id
  };
  struct Rule {
    Kind kind;
    AcDbObjectId id;   // for id-based rules (null: any id)
    std::string name;  // for name-based rules (empty: any name)
    Acad::ErrorStatus status;
    int times;
    int fired = 0;
    int skip = 0;  // matching calls let through before the rule fires
  };

  // `skip`: the first calls that match go through (a refusal on a later pass over the
  // same object).
  void arm(Kind kind, AcDbObjectId id, Acad::ErrorStatus status = Acad::eRefused, int times = -1, int skip = 0);
  void arm(Kind kind, const std::string& name, Acad::ErrorStatus status = Acad::eRefused, int times = -1);
  void clear() { m_rules.clear(); }
  bool empty() const { return m_rules.empty(); }

  // The status armed for this call, or eOk. Counts the firing.
  Acad::ErrorStatus check(Kind kind, AcDbObjectId id = AcDbObjectId::kNull);
  Acad::ErrorStatus check(Kind kind, const std::string& name);
  // How often rules of this kind fired (to show a failure path was really taken).
  int fired(Kind kind) const;

 private:
  std::vector<Rule> m_rules;
};
