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
};
