#pragma once
// The title-block keyword operations on block definitions, one family of the block table
// manager's operations (layout/acad_block_table_mgr.h). The class has no data; every call
// opens the objects it needs by id and closes each before it returns.
#include "platform/db/object_id.h"
#include "platform/ge/ge_vector3d.h"
#include "platform/mfc/carray.h"
#include "platform/mfc/cstring_array.h"

class CReplaceKeyWordCfg;

class CBlockKeywordTexts {
 public:
  // A keyword text is a single-line text (or derived) whose string begins with "[";
  // it matches a configured keyword when the whole strings are equal ignoring case.

  // Every matching keyword text takes the row's value and is made visible (the last
  // matching row wins). 0 when the block or its iterator cannot be had.
  int ReplaceKeyWord(const AcDbObjectId& blockId, const CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs);
  // For each matching row, a copy of the keyword text carrying the value, moved by
  // offset, is added to the target block; the keyword text is then emptied and hidden.
  int GenerateKeyWord(const AcGeVector3d& offset, const AcDbObjectId& templateBlockId,
                      const CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs,
                      const AcDbObjectId& targetBlockId);
  // Appends the id of each matching keyword text, once per matching row.
  int GetIdFromText(const AcDbObjectId& blockId, const CArray<CReplaceKeyWordCfg, CReplaceKeyWordCfg&>& cfgs,
                    AcDbObjectIdArray& ids);
  // Erases the first keyword text equal to keyWord (ignoring case); 1 when one was erased.
  int DeleteKeyTextInBlock(const AcDbObjectId& blockId, CString keyWord);
  // The strings of the texts that begin with "[" and end with "]", in block order;
  // 1 when there is at least one.
  int GetAllKeyTextInBlock(const AcDbObjectId& blockId, CStringArray& keyTexts);
  // Hides every keyword text of the block; the layer name takes no part.
  void ResetKeyWordsLayer(const AcDbObjectId& blockId, const CString& layerName);
};
