#include "platform/db/block_table_record.h"

// Members the drawing-file reader uses to link what it read in bulk: a block of a
// million entities must not be appended one by one with a duplicate check each.
void AcDbBlockTableRecord::setEntityIdsFromFile(std::vector<AcDbObjectId> ids) {
  if (!writeAllowed()) return;
  m_entities = std::move(ids);
}
