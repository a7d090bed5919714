#pragma once
// The readers of a template block's keyword texts, one family of the block table
// manager's operations (layout/acad_block_table_mgr.h). The class has no data; a
// default-constructed instance serves for every call. Every call opens the objects it
// needs by id and closes each before it returns.
#include "platform/db/object_id.h"
#include "platform/ge/ge_point3d.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring_array.h"

class CTemplateParam;
class CTemplateTable;
class CRemark;
class CScaleRuler;
class CErrInfo;

class CBlockTemplateReader {
 public:
  // Reads the key texts, in list order, into param; the block id serves only to find
  // where a keyword text stands. The record is not reset. Always 1.
  int ReadTemplateParams(const AcDbObjectId& templateBlockId, const CStringArray& keyTexts, CTemplateParam& param);
  // Cuts text at sep: every piece but the last trimmed, empty pieces kept, a trail byte
  // never a separator. 0 (no pieces) when the text is blank, else 1.
  int SplitString(CString text, char sep, CStringArray& pieces);
  // The position of the first single-line text of the block (attribute definitions
  // count, multi-line texts do not) whose string equals keyText byte for byte. Always 1;
  // pt is left as it was when there is none or the block does not open.
  int GetKeyTextPosition(const AcDbObjectId& blockId, CString keyText, AcGePoint3d& pt);
  // One record per "[TABLE=" text, in list order; those texts are taken out of keyTexts.
  // Always 1; err is only cleared.
  int GetTemplateTables(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                        CArray<CTemplateTable, CTemplateTable&>& tables, CErrInfo& err);
  // The "[RM=" and "[ORM=" remarks in list order. 0 at the first remark text with the
  // wrong number of items (remarks read before it stay); err is only cleared.
  int GetRemarks(const AcDbObjectId& templateBlockId, CStringArray& keyTexts, CArray<CRemark, CRemark&>& remarks,
                 CErrInfo& err);
  // The "[SR=" rulers in list order. 0 at the first ruler text with fewer than 4 items
  // (rulers read before it stay); err is only cleared.
  int GetScaleRuler(const AcDbObjectId& templateBlockId, CStringArray& keyTexts,
                    CArray<CScaleRuler, CScaleRuler&>& rulers, CErrInfo& err);
};
