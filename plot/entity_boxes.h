#pragma once
// The box an entity covers in its own space, for the model index: the database's extents
// for the kinds it models, the geometry of the kinds it keeps as groups (solids, splines,
// dimensions through their blocks).
#include <string>
#include <unordered_map>
#include "platform/db/object_id.h"
#include "platform/ge/extents.h"

class AcDbDatabase;
class AcDbEntity;

// The block named by a dimension, looked up in the entity's drawing (null when none).
AcDbObjectId tzBlockNamed(AcDbDatabase* db, const std::string& gbkName);

class TzEntityBoxes {
 public:
  bool extentsOf(const AcDbEntity* ent, AcDbExtents& ext);

 private:
  bool blockBox(AcDbObjectId blockId, AcDbExtents& ext);
  std::unordered_map<AcDbObjectId, AcDbExtents> m_blocks;
};
