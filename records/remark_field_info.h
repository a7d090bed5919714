#pragma once
// The values a template drawing's field remarks show for a preview: each attribute value
// with its field, and the feature they belong to.
#include "platform/db/object_id.h"
#include "platform/ge/adesk.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring.h"

class CRemarkFieldInfo {
 public:
  CRemarkFieldInfo() = default;
  CRemarkFieldInfo(const CRemarkFieldInfo&) = default;
  CRemarkFieldInfo& operator=(const CRemarkFieldInfo&) = default;
  ~CRemarkFieldInfo() = default;

  Adesk::Int32 m_fieldIndex = -1;  // index of the field in the feature's attributes
  CString m_fieldName;             // as the attributes spell it
  CString m_valueText;             // the value as display text; on writing, the text to store
  // The feature this value belongs to. Field remarks of different GIS layers find
  // different features; writing every value to the one feature of the preview would put a
  // value of one layer's field into another layer's feature. Null: the preview's feature.
  AcDbObjectId m_featureId;
};

struct stuNormalPreviewRemark {
  AcDbObjectId m_featureId;  // the feature the last field remark found
  CArray<CRemarkFieldInfo, CRemarkFieldInfo&> m_fields;
};
