#pragma once
// The features of one kind that a legend is made of.
#include "legend/cutline_style.h"
#include "platform/db/object_id.h"

class CCutlineEntitys {
 public:
  _enumEntityType m_entityType = kAreaEntity;
  AcArray<AcDbObjectId> m_entityIds;
};
