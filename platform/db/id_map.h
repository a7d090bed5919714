#pragma once
#include <unordered_map>
#include "platform/db/object.h"

// The mapping of a deep copy: each source id to the id of its copy in the destination.
// An id it does not hold maps to itself when it belongs to the destination; otherwise to
// the null id, or to itself when the map keeps unmapped ids (the first of two passes of a
// copy, when the copies of some objects have no ids yet).
class AcDbIdMap : public AcDbIdMapping {
 public:
  explicit AcDbIdMap(AcDbDatabase* destination, bool keepUnmapped = false)
      : m_dest(destination), m_keepUnmapped(keepUnmapped) {}
  void assign(AcDbObjectId from, AcDbObjectId to) { m_map[from] = to; }
  bool has(AcDbObjectId from) const { return m_map.count(from) != 0; }
  void setKeepUnmapped(bool keep) { m_keepUnmapped = keep; }
  AcDbObjectId map(AcDbObjectId from) const override {
    if (from.isNull()) return from;
    auto it = m_map.find(from);
    if (it != m_map.end()) return it->second;
    if (m_keepUnmapped || from.database() == m_dest) return from;
    return AcDbObjectId::kNull;
  }

 private:
  AcDbDatabase* m_dest;
  bool m_keepUnmapped;
  std::unordered_map<AcDbObjectId, AcDbObjectId> m_map;
};
