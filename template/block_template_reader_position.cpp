/*
 * Passes one lookup on to FindKeyTextPosition; the result is 1 regardless of outcome.
 */
#include "template/block_template_reader.h"

#include "template/key_text_positions.h"

int CBlockTemplateReader::GetKeyTextPosition(const AcDbObjectId& blockId, CString keyText, AcGePoint3d& pt) {
  FindKeyTextPosition(blockId, keyText, pt);
  return 1;
}
