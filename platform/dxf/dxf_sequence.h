#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/db/object_id.h"

class AcDbObject;
struct DxfKind;

// The run of sub-entities a drawing file writes after some entities: VERTEX entities
// after a POLYLINE, ATTRIB entities after an INSERT, closed by SEQEND. While a run is
// read its parent stays open for write; the run ends at SEQEND, or where an entity that
// is not one of its sub-entities begins (a file that left SEQEND out).
class DxfSequence {
 public:
  enum Role { kNone, kChild, kEnd };
  ~DxfSequence() { closeOpen(); }
  Role roleOf(const std::string& name) const;
  // Takes over the open parent; it is closed when the run ends.
  void begin(const DxfKind& kind, AcDbObject* parent);
  AcDbObject* parent() const { return m_parent; }
  const DxfKind* kind() const { return m_kind; }
  void end(std::uint64_t seqendHandle);
  void closeOpen();
  // Every parent of a run so far: the parts it holds may still lack handles.
  const std::vector<AcDbObjectId>& parents() const { return m_parents; }

 private:
  const DxfKind* m_kind = nullptr;
  AcDbObject* m_parent = nullptr;
  std::vector<AcDbObjectId> m_parents;
};
