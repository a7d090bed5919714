#pragma once
// Marks entities as print borders and keeps their records: the border configuration
// under "BorderXrecord" and preview information under keys the caller chooses, both
// Xrecords in the border's extension dictionary, read back by position.
//
// Results: 1 success, 0 failure. A border id that is null, erased or not an entity
// fails. Reading a border without a configuration is not a failure (1, record unchanged).
#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"
#include "records/border_config.h"
#include "records/preview_border_info.h"
#include "records/remark_field_info.h"

class CErrInfo;

class CBorderConfigMgr {
 public:
  // Stores name, text 2 and text 1, each without leading and trailing blanks.
  int WriteBorderConfig(const AcDbObjectId& borderId, const CBorderConfig& config);
  int ReadBorderConfig(const AcDbObjectId& borderId, CBorderConfig& config);
  // Fills the record the pointer designates (a null pointer fails).
  int ReadBorderConfig(const AcDbObjectId& borderId, CBorderConfig*& config);
  // 1 when the entity carries a border configuration.
  int IsPrintBorder(const AcDbObjectId& borderId);

  // Preview information under key. The key of the border configuration itself is
  // refused: writing there would destroy the border's name.
  int WriteBorderConfig(const AcDbObjectId& borderId, const CString& key, const stuPreviewBorderInfo& info);
  // 0 when the border carries nothing under key.
  int ReadBorderConfig(const AcDbObjectId& borderId, const CString& key, stuPreviewBorderInfo& info);

  // Field remarks of a template drawing file (records/field_remark_texts.h reads its
  // texts): for each "[RM=" remark, the first feature of its GIS layer's standard CAD
  // layers (polylines, circles, ellipses, arcs) and every attribute field of the remark's
  // name (ignoring case), appended to remark.m_fields with its display text
  // (records/field_value_text.h). hasPlainRemarks is 1 when the file holds an "[ORM="
  // remark. 0 on failure, err as ReadFieldRemarkTexts sets it, or level 2 code 102 for a
  // GIS layer that does not exist (values found before it stay).
  int ReadFieldRemark(CString templatePath, stuNormalPreviewRemark& remark, int& hasPlainRemarks, CErrInfo& err);
  // Puts each value back into its feature's attributes. Every value is first checked
  // against its feature (level 2: code 100 the attributes cannot be read, 101 the field's
  // type cannot hold the value), so a failure writes nothing; then each feature is stored
  // once (code 103 when that is refused). An empty list returns 1 and touches nothing.
  int WriteFieldRemark(stuNormalPreviewRemark& remark, CErrInfo& err);
};
