/*
 * Hands the lookup to FindKeyTextPosition and returns 1 whatever it finds.
 */
#include "template/acad_block_table_mgr.h"

#include "template/key_text_positions.h"

int CAcadBlockTableMgr::GetKeyTextPosition(const AcDbObjectId& blockId, CString keyText, AcGePoint3d& pt) {
  FindKeyTextPosition(blockId, keyText, pt);
  return 1;
}
